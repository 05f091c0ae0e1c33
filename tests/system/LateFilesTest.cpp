// SPDX-FileCopyrightText: 2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Files that arrive after the game has started (a page's second data package): the main screen
// plays without them, the tune they hold starts when it comes, a level or a scene among them is
// waited for, and nothing is reported missing meanwhile.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "frame/GameManager.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/desktop/DesktopHost.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/services/Host.hpp"
#include "support/TestWorld.hpp"

namespace zentik::testing {
namespace {

namespace fs = std::filesystem;

// The real asset roots mirrored (links to every file) in a folder of their own, less the files held
// back, which the host lists as on their way until Arrive() puts them in.
class ArrivingHost final : public Host {
public:
    ArrivingHost(const std::string& base, const std::set<std::string>& held) {
        const auto real = MakeDesktopHost()->AssetRoots();
        for (size_t i = 0; i < real.size(); ++i) {
            const fs::path root = fs::path(base) / std::to_string(i);
            roots_.push_back(root.string());
            for (const auto& e : fs::recursive_directory_iterator(real[i])) {
                if (!e.is_regular_file()) continue;
                const std::string rel = fs::relative(e.path(), real[i]).generic_string();
                const fs::path link = root / rel;
                fs::create_directories(link.parent_path());
                if (held.count(rel)) {
                    held_.emplace_back(e.path(), link);
                    arriving_.push_back(link.string());
                } else {
                    fs::create_symlink(e.path(), link);
                }
            }
        }
    }
    void Arrive() {
        for (const auto& [from, to] : held_) fs::create_symlink(from, to);
        arriving_.clear();
    }
    std::vector<std::string> AssetRoots() const override { return roots_; }
    std::string DataFolder() const override { return "./zentik-data"; }
    FontFiles Fonts() const override { return {}; }
    long MillisecondsSinceStart() const override { return 0; }
    const std::vector<std::string>& ArrivingFiles() const override { return arriving_; }

private:
    std::vector<std::string> roots_;
    std::vector<std::pair<fs::path, fs::path>> held_;
    std::vector<std::string> arriving_;
};

class LateFiles : public ::testing::Test {
protected:
    LateFiles()
        : host(std::make_shared<ArrivingHost>(
              dir.path(), std::set<std::string>{"music/main.ogg", "music/task.ogg", "scenes/templates/level_10.json",
                                                "scenes/Raskraska.json"})) {
        Host::Set(host);
        w = std::make_unique<TestWorld>();
        w->Open();
    }
    ~LateFiles() override {
        w.reset();
        Host::Set(MakeDesktopHost());  // as the tests' main left it
    }
    std::vector<std::string> Complaints() const {
        std::vector<std::string> out;
        for (const auto& ev : w->Events("log"))
            if (ev["level"] != "info") out.push_back(ev["text"]);
        return out;
    }
    std::vector<std::string> Assets(const std::string& state) const {
        std::vector<std::string> out;
        for (const auto& ev : w->Events("asset"))
            if (ev["state"] == state) out.push_back(ev["file"]);
        return out;
    }
    std::vector<double> TuneLengths() const {
        std::vector<double> out;
        for (const auto& ev : w->Events("sound"))
            if (ev["clip"] == "music/main.ogg") out.push_back(ev["length"]);
        return out;
    }

    TempDir dir;
    std::shared_ptr<ArrivingHost> host;
    std::unique_ptr<TestWorld> w;
};

TEST_F(LateFiles, TheMainScreenPlaysWithoutThemAndItsTuneStartsWhenItComes) {
    w->Advance(1);
    EXPECT_EQ(Assets("waiting"), (std::vector<std::string>{"music/main.ogg", "music/task.ogg"}));
    EXPECT_EQ(TuneLengths(), std::vector<double>{0}) << "asked for, silent, still playing";
    AudioSource& tune = *(*w)->Find("mainMusic", true)->GetComponent<AudioSource>();
    EXPECT_TRUE(tune.isPlaying());
    // The start button starts level 0 meanwhile; the tune begins its fade-out (2 s).
    w->Tap("knopkaPusk");
    w->Advance(1.5);
    EXPECT_FALSE(w->Events("message", "StartLevel", "content/level_0").empty());
    ASSERT_TRUE(tune.isPlaying());

    host->Arrive();
    w->Frame();
    EXPECT_EQ(Assets("arrived"), (std::vector<std::string>{"music/main.ogg", "music/task.ogg"}));
    const auto lengths = TuneLengths();
    ASSERT_EQ(lengths.size(), 2u) << "started again, now with its sound, while it is still wanted";
    EXPECT_GT(lengths[1], 10);
    EXPECT_GT(tune.clip->length(), 10) << "its holder has the real clip";
    w->Advance(1);
    EXPECT_FALSE(tune.isPlaying()) << "and its fade-out ends it as before";
    EXPECT_EQ(Complaints(), std::vector<std::string>{});
}

TEST_F(LateFiles, ALevelOrASceneOnItsWayCannotOpenYet) {
    // The quiz is on its way: its button is as if locked.
    w->Tap("proverkaButton");
    w->Advance(1);
    EXPECT_EQ((*w)->Find("level_10", true), nullptr);
    EXPECT_FALSE((*w)->FindWithTag("GameController")->GetComponent<GameManager>()->igraNachalas)
        << "still the start screen";
    // A scene on its way: its button does nothing either (no fade to a white screen that would
    // wait, perhaps for ever), and a load asked for all the same waits, the main screen staying.
    w->Tap("raskraskiButton");
    w->Advance(2);
    EXPECT_FALSE((*w)->scenes().loadPending()) << "no fade, and no load waiting behind it";
    (*w)->scenes().LoadScene("Raskraska");
    w->Advance(1);
    EXPECT_EQ((*w)->scenes().currentScene(), "Levels");
    EXPECT_EQ(Assets("waiting"), (std::vector<std::string>{"music/main.ogg", "music/task.ogg",
                                                           "scenes/templates/level_10.json", "scenes/Raskraska.json"}));
    EXPECT_EQ(Complaints(), std::vector<std::string>{});

    host->Arrive();
    w->Frame();
    w->Frame();
    EXPECT_EQ((*w)->scenes().currentScene(), "Raskraska") << "loaded as soon as it is in";
    EXPECT_EQ(Complaints(), std::vector<std::string>{});
}

TEST_F(LateFiles, TheQuizAndTheColouringBookOpenOnceTheyAreIn) {
    host->Arrive();
    w->Tap("proverkaButton");
    w->Advance(1);
    EXPECT_FALSE(w->Events("message", "StartLevel", "content/level_10").empty());
    w->Tap("raskraskiButton");
    EXPECT_TRUE(w->AdvanceUntil([&] { return (*w)->scenes().currentScene() == "Raskraska"; }, 5));
    EXPECT_EQ(Complaints(), std::vector<std::string>{});
}

}  // namespace
}  // namespace zentik::testing
