// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Each kind of asset, damaged in a scratch asset root (--assets) that stands in front of the game's
// own: the game says so in one clear log line naming the file, and goes on, or (when the scene it
// was asked for cannot be built) exits cleanly with the reason. Under the sanitizer build a leak or
// an overflow inside a library ends the child with an error, which fails the case.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "reliability/GameProcess.hpp"
#include "support/TestWorld.hpp"

namespace zentik::testing {
namespace {

namespace fs = std::filesystem;

std::string Real(const std::string& rel) {
    for (const char* root : {ZENTIK_SOURCE_ASSETS, ZENTIK_GENERATED_ASSETS})
        if (fs::exists(fs::path(root) / rel)) return (fs::path(root) / rel).string();
    return {};
}

std::string Head(const std::string& rel, size_t bytes) {
    std::ifstream in(Real(rel), std::ios::binary);
    std::string s(bytes, '\0');
    in.read(s.data(), static_cast<std::streamsize>(bytes));
    s.resize(static_cast<size_t>(in.gcount()));
    return s;
}

struct Damage {
    const char* kind;
    std::string file;     // relative to the asset root
    std::string content;  // what the scratch root holds under that name
    std::string scene;
    bool goesOn;  // true: the run ends normally; false: a clean exit 1 naming the file
};

const char* kDamagedScene = R"({"scene": "Damaged", "objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
   "components": [{"type": "Camera", "orthographicSize": 5}]},
  {"name": "picture", "components": [{"type": "SpriteRenderer", "sprite": "art/damaged.png", "size": [2, 2]}]}]})";

TEST(DamagedContent, EachKindGivesOneClearLineAndTheGameGoesOnOrExitsCleanly) {
    const std::vector<Damage> table{
        {"scene", "scenes/Levels.json", Head("scenes/Levels.json", 700), "Levels", false},
        {"template", "scenes/templates/level_0.json", R"({"template": "level_0", "object": {"name": 1e400}})", "Levels",
         false},
        {"table", "localization/texts.json", Head("localization/texts.json", 300), "Levels", true},
        {"SVG", "art/ui/title.svg", Head("art/ui/title.svg", 40), "Levels", true},
        {"SVG", "art/ui/settings.svg", Head("art/ui/settings.svg", 150), "Levels", true},
        {"PNG", "art/damaged.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x02", 20), "Damaged", true},
        {"Ogg", "voice/English/title.ogg", Head("voice/English/title.ogg", 200), "Levels", true},
        {"WAV", "sounds/click.wav", Head("sounds/click.wav", 30), "Levels", true},
    };
    for (const auto& d : table) {
        SCOPED_TRACE(std::string(d.kind) + " " + d.file);
        TempDir scratch, data, out;
        auto put = [&](const std::string& rel, const std::string& text) {
            fs::create_directories((fs::path(scratch.path()) / rel).parent_path());
            std::ofstream(scratch.file(rel), std::ios::binary) << text;
        };
        put(d.file, d.content);
        put("scenes/Damaged.json", kDamagedScene);
        put("script.txt", "wait 2\nshot " + out.file("1.png") + "\ntap-at 960 540\nwait 2\n");
        const GameRun run = RunGame({"--assets", scratch.path(), "--scene", d.scene, "--script",
                                     scratch.file("script.txt"), "--data-dir", data.path(), "--lang", "English"},
                                    out.path());
        const std::string name = fs::path(d.file).filename().string();
        int naming = 0;
        for (const auto& line : run.Logs())
            if (line.find(name) != std::string::npos) ++naming;
        EXPECT_EQ(naming, 1) << "one log line names the damaged file; stderr:\n" << run.errors;
        if (d.goesOn) {
            EXPECT_EQ(run.exitCode, 0) << run.errors;
            EXPECT_TRUE(fs::exists(out.file("1.png"))) << "the run went on to its screenshot";
        } else {
            EXPECT_EQ(run.exitCode, 1) << run.errors;
            EXPECT_NE(run.errors.find(name), std::string::npos) << run.errors;
        }
    }
}

}  // namespace
}  // namespace zentik::testing
