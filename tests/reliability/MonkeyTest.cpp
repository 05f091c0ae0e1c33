// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The monkey's own checks: what it counts, when a count is over its bound, and that a failure
// ends the run non-zero with the seed and the event.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Tween.hpp"
#include "platform/driver/Monkey.hpp"
#include "platform/files/Files.hpp"
#include "platform/services/Resources.hpp"
#include "reliability/GameProcess.hpp"
#include "support/TestWorld.hpp"

namespace zentik::testing {
namespace {

TEST(Monkey, CountsWhatLivesAndAllowsAReenteredSceneSomeGrowthButNoRunaway) {
    TestWorld w;
    w.Open("Levels");
    const MonkeyCounts c = CountLiving(*w);
    // Guards the next check: counts of zero would also be equal to themselves and prove nothing
    // about a real scene.
    EXPECT_GT(c.objects, 20u);
    EXPECT_EQ(OverLimit(c, c), "");
    struct Case {
        MonkeyCounts now, first;
        const char* says;
    };
    // The first two rows pin the edge for objects: from 100 at first, 400 still passes and 401
    // does not. The particles row is refused at only 1.5 times its first count, so the bound is
    // not one common factor.
    for (const Case& k : std::vector<Case>{{{400, 0, 0, 0}, {100, 0, 0, 0}, ""},
                                           {{401, 0, 0, 0}, {100, 0, 0, 0}, "objects: 401"},
                                           {{10, 201, 0, 0}, {10, 0, 0, 0}, "tweens: 201"},
                                           {{10, 0, 250, 0}, {10, 0, 20, 0}, "routines: 250"},
                                           {{10, 0, 0, 60000}, {10, 0, 0, 40000}, "particles: 60000"}}) {
        const std::string over = OverLimit(k.now, k.first);
        // An empty text needs its own exact comparison, because searching for an empty string
        // succeeds in any text and would hide a false alarm.
        if (*k.says == 0)
            EXPECT_EQ(over, "");
        else
            EXPECT_NE(over.find(k.says), std::string::npos) << over;
    }
}

TEST(Monkey, AFailureEndsTheRunWithTheSeedAndTheEvent) {
    TempDir scratch, data, out;
    std::filesystem::create_directories(scratch.file("scenes"));
    // 1e400 is too large for a double, so this scene fails to parse and the run ends at event 0,
    // before any input.
    std::ofstream(scratch.file("scenes/Levels.json")) << R"({"scene": "Levels", "objects": [1e400]})";
    const GameRun run = RunGame(
        {"--monkey", "50", "--seed", "77", "--scene", "Levels", "--assets", scratch.path(), "--data-dir", data.path()},
        out.path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("monkey: seed 77, event 0: the game does not start"), std::string::npos) << run.errors;
    // Same seed and data folder but without the scratch assets, so the damaged scene is the cause
    // of the first failure. Reusing the output folder is fine, as each start truncates the stderr
    // file.
    const GameRun good =
        RunGame({"--monkey", "300", "--seed", "77", "--scene", "Levels", "--data-dir", data.path()}, out.path());
    EXPECT_EQ(good.exitCode, 0) << good.errors;
    EXPECT_NE(good.errors.find("monkey: seed 77: 300 events"), std::string::npos) << good.errors;
}

// The whole game (no --scene) may not be left without a grown-up: a scratch first scene whose
// every tap opens the store, or quits, shows that the monkey catches either.
TEST(Monkey, TheWholeGameFailsOnAnAddressOpenedAndAKioskThatQuits) {
    TempDir scratch, data, out;
    std::filesystem::create_directories(scratch.file("scenes"));
    std::ofstream(scratch.file("game.json")) << R"({"firstScene": "Vihod"})";
    std::ofstream(scratch.file("scenes/Vihod.json")) << R"({"scene": "Vihod", "objects": [
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
          {"id": "vihod", "name": "vihod", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
            {"type": "Image", "color": "#FFFFFF"}, {"type": "Oprograme"}, {"type": "MacSupport"},
            {"type": "Button", "onClick": [{"target": "#vihod", "method": "OceniteNas"}]}]}]}]})";
    const GameRun store =
        RunGame({"--monkey", "200", "--seed", "3", "--assets", scratch.path(), "--data-dir", data.path()}, out.path());
    EXPECT_EQ(store.exitCode, 1);
    EXPECT_NE(store.errors.find("left the game without a grown-up: opened https://"), std::string::npos)
        << store.errors;
    // Put straight into the scene, the monkey only counts what it opened.
    const GameRun counted = RunGame(
        {"--monkey", "200", "--seed", "3", "--scene", "Vihod", "--assets", scratch.path(), "--data-dir", data.path()},
        out.path());
    EXPECT_EQ(counted.exitCode, 0) << counted.errors;
    EXPECT_EQ(counted.errors.find(" 0 addresses opened"), std::string::npos) << counted.errors;

    std::ofstream(scratch.file("scenes/Vihod.json")) << R"({"scene": "Vihod", "objects": [
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
          {"id": "vihod", "name": "vihod", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
            {"type": "Image", "color": "#FFFFFF"}, {"type": "MacSupport"},
            {"type": "Button", "onClick": [{"target": "#vihod", "method": "ButtonCloseClick"}]}]}]}]})";
    const GameRun kiosk =
        RunGame({"--monkey", "200", "--seed", "3", "--kiosk", "--assets", scratch.path(), "--data-dir", data.path()},
                out.path());
    EXPECT_EQ(kiosk.exitCode, 1);
    EXPECT_NE(kiosk.errors.find("a kiosk quit without a grown-up"), std::string::npos) << kiosk.errors;
    const GameRun quits =
        RunGame({"--monkey", "200", "--seed", "3", "--assets", scratch.path(), "--data-dir", data.path()}, out.path());
    EXPECT_EQ(quits.exitCode, 0) << "out of a kiosk, a quit starts the game again: " << quits.errors;
}

// The real game with its gates as they were before they held (answers taken at a tap, a wrong
// one bringing a new question, a swipe at once): the whole-game monkey finds a way out within a
// few hundred events, so the check has teeth, and a run that opens nothing means the gates.
TEST(Monkey, FindsAWayOutOfTheGameWhenTheGatesDoNotHold) {
    TempDir weak, data, out;
    std::filesystem::create_directories(weak.file("scenes/templates"));
    auto copy = [&](const std::string& file, const std::vector<std::pair<std::string, std::string>>& edits) {
        auto text = files::ReadText(Resources().Resolve(file));
        ASSERT_TRUE(text) << file;
        for (const auto& [from, to] : edits) {
            const size_t at = text->find(from);
            ASSERT_NE(at, std::string::npos) << file << ": " << from;
            for (size_t i = at; i != std::string::npos; i = text->find(from, i + to.size()))
                text->replace(i, from.size(), to);
        }
        std::ofstream(weak.file(file)) << *text;
    };
    copy("scenes/templates/parent_control.json",
         {{R"("type": "HoldButton", "fill")", R"("type": "HoldButton", "holdSeconds": 0, "fill")"},
          {R"("#massivKnopok2"] })", R"("#massivKnopok2"], "pauzaPosleOshibki": 0, "mimoZakrivaet": false })"}});
    copy("scenes/Levels.json",
         {{R"("result": "#pControlResult" })", R"("result": "#pControlResult", "uderjat": 0 })"}});
    std::ofstream(data.file("settings.json"))
        << R"({"catalogueUrl": {"English": "http://127.0.0.1:9/en.json", "Russian": "http://127.0.0.1:9/ru.json"}})";
    const GameRun run =
        RunGame({"--monkey", "3000", "--seed", "1", "--assets", weak.path(), "--data-dir", data.path()}, out.path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("left the game without a grown-up: opened "), std::string::npos) << run.errors;
}

}  // namespace
}  // namespace zentik::testing
