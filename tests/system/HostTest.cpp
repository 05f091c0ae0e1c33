// SPDX-FileCopyrightText: 2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The platform's facts: the desktop's answers (the data folder's rules, the font through
// fontconfig), and the one seam through which the engine asks them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "platform/desktop/DesktopHost.hpp"
#include "platform/files/Files.hpp"
#include "platform/services/Host.hpp"
#include "platform/services/Resources.hpp"
#include "support/TestWorld.hpp"

namespace zentik::testing {
namespace {

namespace fs = std::filesystem;

TEST(DesktopHost, TheDataFolderFollowsXdgThenHomeThenTheWorkingFolder) {
    struct Case {
        std::map<std::string, std::string> env;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {{{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/home/p"}}, "/x/data/zentik"},
        {{{"XDG_DATA_HOME", "relative/data"}, {"HOME", "/home/p"}}, "/home/p/.local/share/zentik"},
        {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}}, "/home/p/.local/share/zentik"},
        {{{"HOME", "/home/p"}}, "/home/p/.local/share/zentik"},
        {{{"XDG_DATA_HOME", "/x/data"}}, "/x/data/zentik"},
        {{{"HOME", ""}}, "./zentik-data"},
        {{}, "./zentik-data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(DesktopDataFolder([&c](const char* name) -> const char* {
                      auto it = c.env.find(name);
                      return it == c.env.end() ? nullptr : it->second.c_str();
                  }),
                  c.expected);
    }
}

TEST(DesktopHost, FontconfigFindsAndikaAndRefusesASubstitute) {
    const FontFiles andika = FindFontFiles("Andika");
    const std::string& regular = andika.regular;
    const std::string& bold = andika.bold;
    EXPECT_EQ(fs::path(regular).filename(), "Andika-Regular.ttf");
    EXPECT_EQ(fs::path(bold).filename(), "Andika-Bold.ttf");
    EXPECT_TRUE(fs::is_regular_file(regular));
    EXPECT_TRUE(fs::is_regular_file(bold));
    // fontconfig answers every question with some font; one of another family is not taken.
    const FontFiles substitute = FindFontFiles("Zentik No Such Face");
    EXPECT_EQ(substitute.regular, "");
    EXPECT_EQ(substitute.bold, "");
    // The host hands SDL_ttf exactly these.
    const FontFiles fonts = MakeDesktopHost()->Fonts();
    EXPECT_EQ(fonts.regular, regular);
    EXPECT_EQ(fonts.bold, bold);
}

// A host of the tests' own, as a browser's or a phone's would be.
class FixedHost final : public Host {
public:
    FixedHost(std::vector<std::string> roots, std::string data) : roots_(std::move(roots)), data_(std::move(data)) {}
    std::vector<std::string> AssetRoots() const override { return roots_; }
    std::string DataFolder() const override { return data_; }
    FontFiles Fonts() const override { return {}; }
    long MillisecondsSinceStart() const override { return 1234; }

private:
    std::vector<std::string> roots_;
    std::string data_;
};

TEST(HostSeam, TheEngineTakesItsFoldersFromTheHostItWasHanded) {
    TempDir dir;
    std::ofstream(dir.file("game.json")) << "{}";
    Host::Set(std::make_shared<FixedHost>(std::vector<std::string>{dir.path()}, dir.file("data")));
    EXPECT_EQ(Resources().roots(), std::vector<std::string>{dir.path()});
    EXPECT_EQ(Resources().Resolve("game.json"), dir.file("game.json"));
    files::SetDataFolder("");  // back to the host's choice
    EXPECT_EQ(files::DataFolder(), dir.file("data"));
    EXPECT_TRUE(fs::is_directory(dir.file("data")));
    EXPECT_EQ(Host::Get().MillisecondsSinceStart(), 1234);

    // No host at all: no asset folders (the game then refuses to start and says why).
    Host::Set(nullptr);
    EXPECT_TRUE(Resources().roots().empty());
    EXPECT_TRUE(Host::Get().Fonts().regular.empty());

    Host::Set(MakeDesktopHost());  // as the tests' main left it
    EXPECT_EQ(Resources().roots().size(), 3u) << "the game's assets, the generated ones, the tests' fixtures";
}

}  // namespace
}  // namespace zentik::testing
