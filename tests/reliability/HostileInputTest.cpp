// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What hostile or damaged input found once, kept found: every JSON failure a clean error, deep
// nesting refused before anything recursive runs, a language name that is not text, a FIFO in
// place of the preferences, temporary files of unfinished writes, a damaged file that cannot
// take its usual name.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/JsonText.hpp"
#include "support/TestWorld.hpp"

namespace zentik::testing {
namespace {

namespace fs = std::filesystem;

void Put(const std::string& file, const std::string& text) {
    fs::create_directories(fs::path(file).parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::vector<std::string> LogLines(const TestWorld& w) {
    std::vector<std::string> out;
    for (auto& l : w.trace)
        if (l["ev"] == "log") out.push_back(l["text"]);
    return out;
}

std::vector<std::string> Listing(const std::string& folder) {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Documents the JSON library fails on in each of its ways, with a word the error must carry.
struct BadJson {
    const char* what;
    std::string text;
    const char* says;
};
const std::vector<BadJson>& BadDocuments() {
    static const std::vector<BadJson> docs{
        {"a number out of range", R"({"scene": "Levels", "objects": [1e400]})", "number overflow"},
        {"deep nesting", std::string(100000, '[') + std::string(100000, ']'), "nested deeper"},
        {"deep objects",
         [] {
             std::string s;
             for (int i = 0; i < 20000; ++i) s += R"({"name": "a", "children": [)";
             return s;
         }(),
         "nested deeper"},
        {"a text that is not UTF-8", "{\"scene\": \"\xff\xfe\", \"objects\": []}", "UTF-8"},
        {"a cut-off file", R"({"scene": "Levels", "objects": [{"name": )", "parse error"},
    };
    return docs;
}

TEST(HostileJson, EveryFailureOfTheLibraryIsAnErrorText) {
    for (const auto& bad : BadDocuments()) {
        std::string error;
        EXPECT_FALSE(ParseJson(bad.text, &error)) << bad.what;
        EXPECT_NE(error.find(bad.says), std::string::npos) << bad.what << ": " << error;
    }
    EXPECT_EQ(JsonDepth(R"({"a": "[[[[", "b": [[1]], "c": "\"{"})", 100), 3) << "brackets in texts do not count";
    EXPECT_TRUE(ParseJson(std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']')));
}

TEST(HostileJson, EveryReaderOfTheGameGivesItsCleanError) {
    for (const auto& bad : BadDocuments()) {
        TestWorld w;
        TempDir root;
        w->resources().SetRoots({root.path()});
        Put(root.file("scenes/Bad.json"), bad.text);
        Put(root.file("scenes/templates/bad.json"), bad.text);
        Put(root.file("localization/bad.json"), bad.text);
        const std::string error = w->scenes().LoadNow("Bad");
        EXPECT_NE(error.find("Bad.json: "), std::string::npos) << bad.what << ": " << error;
        EXPECT_FALSE(w->resources().LoadTemplate("bad")) << bad.what;
        auto problems = w->localization().LoadTables({root.path()});
        ASSERT_EQ(problems.size(), 1u) << bad.what;
        EXPECT_NE(problems[0].find("bad.json"), std::string::npos) << problems[0];
        Put(w.data.file("preferences.json"), bad.text);
        w->preferences().Open(w.data.file("preferences.json"));
        EXPECT_FALSE(w->preferences().HasKey("scene")) << bad.what;
        EXPECT_TRUE(fs::exists(w.data.file("preferences.json.damaged"))) << bad.what;
    }
}

TEST(HostileLanguage, ANameThatIsNotTextIsEnglishAndNothingStoredMakesTheWriterThrow) {
    TestWorld w;
    auto& l = w->localization();
    for (const std::string& name :
         {std::string("\xff\xfe"), std::string("\xc0\xaf"), std::string("Eng\nlish"), std::string("\xed\xa0\x80")}) {
        l.SetLanguage("Russian");
        l.SetLanguage(name);
        EXPECT_EQ(l.language(), "English");
    }
    l.SetLanguage("Українська");
    EXPECT_EQ(l.language(), "Українська") << "a readable name stays, as an unknown language";
    // Whatever the game stores, the file is written and reads back.
    w->preferences().SetString("language", "\xff\xfe");
    w->preferences().SetString("name", std::string("a\0b", 3));
    auto text = files::ReadText(w.data.file("preferences.json"));
    ASSERT_TRUE(text);
    auto back = ParseJson(*text);
    ASSERT_TRUE(back);
    EXPECT_EQ((*back)["language"], "\xEF\xBF\xBD\xEF\xBF\xBD") << "each bad byte stored as U+FFFD";
}

TEST(HostileFiles, AFifoInPlaceOfThePreferencesIsRefusedWithOneLine) {
    TestWorld w;
    const std::string file = w.data.file("preferences.json");
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    w->preferences().Open(file);  // would wait for a writer for ever
    EXPECT_FALSE(w->preferences().HasKey("language"));
    auto lines = LogLines(w);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("not a regular file"), std::string::npos) << lines[0];
}

TEST(HostileFiles, TemporaryFilesOfFinishedWritersGoAtStart) {
    TestWorld w;
    const std::string file = w.data.file("preferences.json");
    Put(file, R"({"music": 1})");
    // Writers that are gone: a process id no one has (above the kernel's limit), and our own
    // (a crashed copy of the game whose id this process got again).
    Put(file + ".tmp.4194305.0", "{");
    Put(file + ".tmp.4194305.7", "");
    Put(file + ".tmp." + std::to_string(::getpid()) + ".0", "{");
    // A writer that is alive (the parent of this test) is left alone, and so are other names.
    Put(file + ".tmp." + std::to_string(::getppid()) + ".3", "{");
    Put(file + ".tmp.notes", "keep");
    Put(w.data.file("other.json.tmp.4194305.0"), "keep");
    w->preferences().Open(file);
    EXPECT_EQ(w->preferences().GetInt("music"), 1);
    EXPECT_EQ(Listing(w.data.path()),
              (std::vector<std::string>{"other.json.tmp.4194305.0", "preferences.json",
                                        "preferences.json.tmp." + std::to_string(::getppid()) + ".3",
                                        "preferences.json.tmp.notes"}));
    w->preferences().SetInt("music", 0);
    EXPECT_EQ(w->preferences().GetInt("music"), 0) << "and the next write goes through";
}

TEST(HostileFiles, ADamagedFileGoesToAFreeNameAndTheLogSaysWhere) {
    TestWorld w;
    const std::string file = w.data.file("preferences.json");
    fs::create_directories(file + ".damaged");  // the usual name is taken by a folder
    Put(file + ".damaged.1", "an older damaged file");
    Put(file, "{ damaged");
    w.trace.clear();
    w->preferences().Open(file);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(files::ReadText(file + ".damaged.2"), "{ damaged");
    EXPECT_EQ(files::ReadText(file + ".damaged.1"), "an older damaged file") << "nothing older is replaced";
    auto lines = LogLines(w);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("moved to " + file + ".damaged.2"), std::string::npos) << lines[0];
    w->preferences().SetInt("music", 1);
    EXPECT_EQ(files::ReadText(file + ".damaged.2"), "{ damaged") << "the next write does not touch it";
}

TEST(HostileSound, ACutOffOggHasTheLengthOfWhatDecodesNotWhatItsHeaderClaims) {
    TestWorld w;
    const std::string real = std::string(ZENTIK_GENERATED_ASSETS) + "/voice/English/level_7.ogg";
    auto whole = files::ReadText(real);
    ASSERT_TRUE(whole && whole->size() > 8000);
    const std::string cut = w.data.file("cut.ogg");
    Put(cut, whole->substr(0, 8000));  // libsndfile reports the largest count there is for this one
    auto clip = AudioClip::Load(cut, "cut.ogg");
    ASSERT_GT(clip->length(), 0);
    EXPECT_LT(clip->length(), AudioClip::Load(real, "level_7.ogg")->length());
    EXPECT_EQ(clip->samples().size(), static_cast<size_t>(std::lround(clip->length() * clip->sampleRate())) *
                                          static_cast<size_t>(clip->channels()));
    const std::string fifo = w.data.file("fifo.ogg");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(AudioClip::Load(fifo, "fifo.ogg")->length(), 0) << "refused, not waited on";
}

}  // namespace
}  // namespace zentik::testing
