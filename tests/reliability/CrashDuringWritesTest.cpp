// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game killed (SIGKILL) at random moments while it writes its preferences, a few dozen times
// on one data folder: after every kill the file parses and holds the old or the new value, and the
// next start leaves no temporary file of the killed writer behind.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "platform/core/JsonText.hpp"
#include "platform/core/Random.hpp"
#include "reliability/GameProcess.hpp"
#include "support/TestWorld.hpp"

namespace zentik::testing {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Temporaries(const std::string& folder) {
    std::vector<std::string> found;
    for (auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().find(".tmp.") != std::string::npos) found.push_back(e.path().string());
    return found;
}

bool Writing(const std::string& traceFile) {
    std::ifstream in(traceFile);
    for (std::string line; std::getline(in, line);)
        if (line.find("\"ev\":\"pref\"") != std::string::npos) return true;
    return false;
}

TEST(CrashDuringWrites, EveryKillLeavesTheOldOrTheNewFileAndTheNextStartCleansUp) {
    constexpr int kKills = 30;
    TempDir data, out;
    const std::string prefs = data.file("preferences.json");
    // The old value from the start, so that even a kill inside the very first write has a file
    // to leave whole.
    std::ofstream(prefs) << R"({"language": "English"})";
    std::string script;
    for (int i = 0; i < 5000; ++i) script += i % 2 ? "lang English\n" : "lang Russian\n";
    std::ofstream(out.file("script.txt")) << script;
    std::mt19937 random(22);
    int kills = 0, checked = 0, leftBehind = 0;
    for (int k = 0; k < kKills; ++k) {
        fs::remove(out.file("trace.jsonl"));
        const pid_t pid =
            StartGame({"--scene", "Levels", "--script", out.file("script.txt"), "--data-dir", data.path()}, out.path());
        // Kill only once it is writing, then after a random part of a few dozen writes.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!Writing(out.file("trace.jsonl")) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        ::kill(pid, SIGKILL);
        const GameRun run = Finish(pid, out.path());
        ASSERT_EQ(run.exitCode, 128 + SIGKILL) << "the game ended before the kill: " << run.errors;
        ++kills;
        // The killed writer's temporary files may be there now; the next start removes them.
        for (const auto& t : Temporaries(data.path())) {
            ++leftBehind;
            EXPECT_NE(t.find(".tmp." + std::to_string(pid) + "."), std::string::npos) << t;
        }
        auto text = files::ReadText(prefs);
        ASSERT_TRUE(text) << "after kill " << k;
        auto doc = ParseJson(*text);
        ASSERT_TRUE(doc && doc->is_object()) << "after kill " << k << ":\n" << *text;
        const std::string lang = doc->value("language", "");
        EXPECT_TRUE(lang == "English" || lang == "Russian") << lang;
        ++checked;
    }
    std::ofstream(out.file("quit.txt")) << "quit\n";
    const GameRun last = RunGame({"--script", out.file("quit.txt"), "--data-dir", data.path()}, out.path());
    EXPECT_EQ(last.exitCode, 0) << last.errors;
    EXPECT_EQ(Temporaries(data.path()), std::vector<std::string>{}) << "the next start removed them";
    EXPECT_FALSE(fs::exists(prefs + ".damaged")) << "no kill left a damaged file";
    std::cout << "[ figures  ] " << kills << " kills, " << checked << " files checked, " << leftBehind
              << " temporary files left by a kill and removed by the next start\n";
}

}  // namespace
}  // namespace zentik::testing
