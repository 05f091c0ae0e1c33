// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a parent types and what the system tells the game: the command line, the language from
// the locale, and where the game finds its files (installed, or in a build tree).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "platform/desktop/DesktopHost.hpp"
#include "platform/driver/Options.hpp"
#include "platform/services/Localization.hpp"
#include "platform/services/Resources.hpp"
#include "support/TestWorld.hpp"

namespace zentik::testing {
namespace {

namespace fs = std::filesystem;

// Gives an empty optional when the parser refuses the arguments. The caller's error is overwritten
// on success too, so it never keeps a message from an earlier call.
std::optional<Options> Parse(const std::vector<std::string>& args, std::string* error = nullptr) {
    std::string e;
    auto o = ParseOptions(args, e);
    if (error) *error = e;
    return o;
}

TEST(CommandLine, OptionsAsPeopleTypeThem) {
    struct Case {
        std::vector<std::string> args;
        bool windowed, fullscreen, mute, kiosk;
        std::string lang;
    };
    // A language may be given by name or by code and in capitals, and comes out as the full name:
    // both "uk" and a spelled-out name end up in the form the game's tables use.
    const std::vector<Case> table{
        {{}, false, false, false, false, ""},
        {{"--windowed"}, true, false, false, false, ""},
        {{"--fullscreen"}, false, true, false, false, ""},
        {{"--windowed", "--fullscreen"}, false, true, false, false, ""},  // the last one wins
        {{"--fullscreen", "--windowed"}, true, false, false, false, ""},
        {{"--mute", "--kiosk"}, false, false, true, true, ""},
        {{"--lang", "Russian"}, false, false, false, false, "Russian"},
        {{"--lang", "uk"}, false, false, false, false, "Ukrainian"},
        {{"--lang", "ENGLISH"}, false, false, false, false, "English"},
        {{"--lang", "en"}, false, false, false, false, "English"},
    };
    for (const Case& c : table) {
        std::string joined;
        for (auto& a : c.args) joined += a + " ";
        SCOPED_TRACE(joined);
        std::string error;
        auto o = Parse(c.args, &error);
        // An ASSERT, since the checks below read through o, which is empty after a refusal.
        ASSERT_TRUE(o) << error;
        EXPECT_EQ(o->windowed, c.windowed);
        EXPECT_EQ(o->fullscreen, c.fullscreen);
        EXPECT_EQ(o->mute, c.mute);
        EXPECT_EQ(o->kiosk, c.kiosk);
        EXPECT_EQ(o->lang, c.lang);
    }
    auto sized = Parse({"--size", "1024x768", "--data-dir", "/tmp/d"});
    ASSERT_TRUE(sized);
    EXPECT_EQ(sized->width, 1024);
    EXPECT_EQ(sized->height, 768);
    EXPECT_TRUE(sized->sizeGiven);
    EXPECT_EQ(sized->dataDir, "/tmp/d");
    // The unknown option after it would be a mistake by itself, but is not reported.
    EXPECT_TRUE(Parse({"--version", "--bogus"})->version) << "--version answers before anything else is read";
    EXPECT_TRUE(Parse({"--help"})->help);
    // Every option --help lists is one the parser takes.
    for (const char* name : {"--fullscreen", "--windowed", "--size", "--lang", "--mute", "--kiosk", "--data-dir",
                             "--headless", "--script", "--help", "--version"})
        EXPECT_NE(std::string(kUsage).find(name), std::string::npos) << name;
}

TEST(CommandLine, AMistakeIsOneLineThatNamesIt) {
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    // A missing value and a wrong one give different messages, as the two --lang rows show.
    // "10x10" has the right form and is refused all the same, as too small a size, with the
    // message that "big" gets.
    const std::vector<Case> table{
        {{"--fulscreen"}, "unknown option --fulscreen (zentik --help lists the options)"},
        {{"-x"}, "unknown option -x"},
        {{"level3"}, "unexpected argument level3"},
        {{"--lang", "German"}, "--lang wants English, Russian or Ukrainian (or en, ru, uk), not 'German'"},
        {{"--lang"}, "--lang needs a value"},
        {{"--size", "big"}, "--size wants WxH"},
        {{"--size", "10x10"}, "--size wants WxH"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--headless"}, "--headless needs --script FILE"},
    };
    for (const Case& c : table) {
        // Needs at least one argument in each row, which the table keeps to.
        SCOPED_TRACE(c.args[0]);
        std::string error;
        EXPECT_FALSE(Parse(c.args, &error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    }
}

TEST(CommandLine, TheLanguageOfTheFirstRunComesFromTheLocaleLikeGettextReadsIt) {
    struct Case {
        std::map<std::string, std::string> env;
        std::string language;
    };
    // LC_ALL goes before LC_MESSAGES, and that before LANG. LANGUAGE is a list tried ahead of
    // them: "de:fr:ru:en" passes over de and fr and stops at ru. A locale in a language the game
    // lacks, such as de_DE, gives English.
    const std::vector<Case> table{
        {{}, "English"},
        {{{"LANG", "ru_RU.UTF-8"}}, "Russian"},
        {{{"LANG", "uk_UA.UTF-8"}}, "Ukrainian"},
        {{{"LANG", "de_DE.UTF-8"}}, "English"},
        {{{"LANG", "ru_RU.UTF-8"}, {"LC_MESSAGES", "uk_UA.UTF-8"}}, "Ukrainian"},
        {{{"LANG", "ru_RU.UTF-8"}, {"LC_MESSAGES", "uk_UA.UTF-8"}, {"LC_ALL", "en_GB.UTF-8"}}, "English"},
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "uk"}}, "Ukrainian"},
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "de:fr:ru:en"}}, "Russian"},  // the first one the game speaks
        {{{"LANG", "ru_RU.UTF-8"}, {"LANGUAGE", "de:fr"}}, "Russian"},        // none of them: the locale
        {{{"LANG", "uk_UA.UTF-8"}, {"LANGUAGE", "en_GB:uk"}}, "English"},
        {{{"LC_ALL", "C"}, {"LANGUAGE", "ru"}}, "English"},  // gettext ignores LANGUAGE in the C locale
        {{{"LANGUAGE", ""}, {"LANG", "uk_UA"}}, "Ukrainian"},
    };
    for (const Case& c : table) {
        std::string joined;
        for (auto& [k, v] : c.env) joined += k + "=" + v + " ";
        SCOPED_TRACE(joined);
        // Stands in for getenv, with a null pointer for a variable that is not set, so the real
        // environment plays no part. The pointer it returns belongs to the row's map, which
        // outlives the call.
        auto lookup = [&c](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(Localization::LanguageFromEnvironment(lookup), c.language);
    }
}

// A program file and the folders around it, made in a scratch folder.
class AssetRoots : public ::testing::Test {
protected:
    // Makes the folders on the way and the file itself, even when the text is empty. The stream is
    // a temporary that closes at the end of its statement, so the file is complete when its path
    // is returned.
    std::string Make(const std::string& rel, const std::string& text = "") {
        const fs::path p = fs::path(root.path()) / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p) << text;
        return p.string();
    }
    // The expected form of a found root: plain text comparison needs a path without "." or ".."
    // parts.
    std::string At(const std::string& rel) { return (fs::path(root.path()) / rel).lexically_normal().string(); }
    // GoogleTest builds a new fixture for each test, so the files of one test are not seen by the
    // next.
    TempDir root;
};

TEST_F(AssetRoots, AnInstalledGameFindsShareZentikBesideItsBinFolderUnderAnyPrefix) {
    // No prefix begins with a slash: joining an absolute path would drop the scratch folder and
    // write to the real system.
    for (const std::string prefix : {"usr", "opt/zentik", "home/parent/.local"}) {
        SCOPED_TRACE(prefix);
        const std::string program = Make(prefix + "/bin/zentik");
        Make(prefix + "/share/zentik/game.json", "{}");
        EXPECT_EQ(FindAssetRoots(program), std::vector<std::string>{At(prefix + "/share/zentik")});
    }
    // Debian puts games in /usr/games: their files are still in /usr/share.
    const std::string game = Make("deb/usr/games/zentik");
    // From usr/games the way is the same as from usr/bin: up one folder, then into share/zentik.
    Make("deb/usr/share/zentik/game.json", "{}");
    EXPECT_EQ(FindAssetRoots(game), std::vector<std::string>{At("deb/usr/share/zentik")});
    // A share/zentik without the game's files is not the game's (a stray folder of that name).
    const std::string lonely = Make("stray/bin/zentik");
    // The folder has the right name but no game.json, which is the file that marks it as the
    // game's.
    Make("stray/share/zentik/readme.txt");
    EXPECT_TRUE(FindAssetRoots(lonely).empty());
}

TEST_F(AssetRoots, ABuildTreeIsFoundThroughTheFileAtTheTopOfItsBuildFolder) {
    // One folder a line, and their order is kept. The test never creates these folders, so they
    // are returned as written.
    Make("build/zentik-assets.txt", "/src/assets\n/src/build/generated\n");
    const std::vector<std::string> both{"/src/assets", "/src/build/generated"};
    EXPECT_EQ(FindAssetRoots(Make("build/app/zentik")), both);
    EXPECT_EQ(FindAssetRoots(Make("build/tests/test_system")), both);
    // The list lies three folders above the program's own folder here, and right beside the
    // program in the next check.
    EXPECT_EQ(FindAssetRoots(Make("build/tests/fuzz/deep/FuzzScene")), both);
    EXPECT_EQ(FindAssetRoots(Make("build/zentik")), both);
    // Only absolute folders are taken from it; an empty one finds nothing.
    Make("odd/zentik-assets.txt", "relative/assets\n\n/abs/assets\n");
    // The relative line and the blank one are passed over without spoiling the absolute one after
    // them.
    EXPECT_EQ(FindAssetRoots(Make("odd/app/zentik")), std::vector<std::string>{"/abs/assets"});
    // Five folders up is too far: that is someone else's tree.
    Make("far/zentik-assets.txt", "/src/assets\n");
    EXPECT_TRUE(FindAssetRoots(Make("far/a/b/c/d/e/zentik")).empty());
    EXPECT_TRUE(FindAssetRoots(Make("nothing/bin/zentik")).empty());
    EXPECT_TRUE(FindAssetRoots("").empty());
}

TEST_F(AssetRoots, AnInstalledLayoutWinsOverABuildTreeAroundIt) {
    // Three folders above stage/usr/bin, a distance at which the test before finds such a list.
    // Both layouts are therefore in reach, and the result shows which is preferred.
    Make("zentik-assets.txt", "/src/assets\n");
    Make("stage/usr/share/zentik/game.json", "{}");
    EXPECT_EQ(FindAssetRoots(Make("stage/usr/bin/zentik")), std::vector<std::string>{At("stage/usr/share/zentik")});
}

TEST(AssetRootsOfThisProgram, TheTestsFindTheirBuildTreesFiles) {
    EXPECT_FALSE(ProgramPath().empty());
    // Built with no path given, so it has to find the folders of the running test program by
    // itself.
    Resources resources;
    EXPECT_EQ(resources.roots().size(), 3u);
    // Resolve gives an empty string when none of the roots has the file.
    EXPECT_FALSE(resources.Resolve("game.json").empty());
    EXPECT_FALSE(resources.Resolve("sounds/click.wav").empty()) << "the generated folder is the second root";
    EXPECT_FALSE(resources.Resolve("scenes/Sample.json").empty()) << "the tests' fixtures are the third";
    // Roots are searched in order, so a fixture with the same name as a game file stays hidden
    // behind it.
    EXPECT_TRUE(resources.roots().back().ends_with("tests/fixtures/assets")) << "behind the game's: they shadow none";
}

}  // namespace
}  // namespace zentik::testing
