// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The main screen headless: the cost of a frame of the real "Levels" scene while the strip
// slides between two levels (tweens, level start and stop, narration timing), no drawing.
#include <benchmark/benchmark.h>

#include "bench/SoftwareFrames.hpp"

#include "frame/GameManager.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/files/Files.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/sdl/Offscreen.hpp"
#include "platform/services/Localization.hpp"
#include "platform/services/Preferences.hpp"
#include "platform/services/Resources.hpp"

namespace {

// The carousel of the Levels scene opened in `bench`: the start pressed, then next until `level`
// has started (each slide takes 1 s; 80 frames leave it time to start the level).
void StartAtLevel(zentik::bench::SceneAt1080p& bench, int level) {
    auto* gm = bench.world.FindWithTag("GameController")->GetComponent<zentik::GameManager>();
    gm->NajaliStart();
    bench.Step(120);
    while (gm->tekushayaCifra < level) {
        gm->NextButtonClick();
        bench.Step(80);
    }
}

void BM_LevelsFrameWhileTheStripMoves(benchmark::State& state) {
    zentik::SetLogToStderr(false);
    zentik::files::SetDataFolder("/tmp/zentik-bench");
    zentik::World world;
    world.localization().LoadTables(world.resources().roots());
    world.localization().SetLanguage("English");
    if (!world.scenes().LoadNow("Levels").empty()) {
        state.SkipWithError("the Levels scene does not load");
        return;
    }
    const float dt = 1.0f / 60.0f;
    auto* gm = world.FindWithTag("GameController")->GetComponent<zentik::GameManager>();
    gm->ProverkaButtonClick();  // leave the start screen, make every level once
    for (int i = 0; i < 30; ++i) world.Step(dt);
    while (gm->tekushayaCifra > 3) {
        gm->BackButtonClick();
        for (int i = 0; i < 70; ++i) world.Step(dt);
    }
    long moving = 0, frames = 0;
    for (auto _ : state) {
        if (!gm->isMoving) {
            if (gm->tekushayaCifra == 3)
                gm->NextButtonClick();
            else
                gm->BackButtonClick();
        }
        moving += gm->isMoving ? 1 : 0;
        ++frames;
        world.Step(dt);
    }
    state.counters["moving%"] = frames ? 100.0 * static_cast<double>(moving) / static_cast<double>(frames) : 0;
}
BENCHMARK(BM_LevelsFrameWhileTheStripMoves)->Unit(benchmark::kMillisecond);

// The same scene drawn by the software renderer at 1920 × 1080 on level 0 after the start:
// every frame advances the world and draws it. Reports the mean and the 95th percentile.
void BM_LevelsSoftwareFrame1080p(benchmark::State& state) {
    zentik::bench::SceneAt1080p bench(state, "Levels");
    if (!bench.ok) return;
    zentik::World& world = bench.world;
    zentik::OffscreenRenderer& renderer = bench.renderer;
    StartAtLevel(bench, 0);
    zentik::bench::TimeSoftwareFrames(state, world, renderer);
}
BENCHMARK(BM_LevelsSoftwareFrame1080p)->Unit(benchmark::kMillisecond)->Iterations(300);

// The busiest of levels 1 to 4, drawn at 1920 × 1080: level 2 with a dragonfly released every
// second, so that three fly at once (copies, tweens, wing animators, physics contacts with the
// frog, its eating clip and the swallow).
// Level 2 started, after three seconds of a dragonfly released every second, so that the timing
// starts with three in flight; nullptr (the benchmark skipped) when the level is not there.
zentik::GameObject* Level2WithDragonflies(zentik::bench::SceneAt1080p& bench, benchmark::State& state) {
    StartAtLevel(bench, 2);
    zentik::GameObject* level = bench.world.Find("content/level_2");
    if (!level) {
        state.SkipWithError("level 2 is not there");
        return nullptr;
    }
    for (int i = 0; i < 180; ++i) {
        if (i % 60 == 0) level->SendMessage("StrekozaStart");
        bench.world.Step(1.0f / 60.0f);
    }
    return level;
}

void BM_Level2DragonfliesSoftwareFrame1080p(benchmark::State& state) {
    zentik::bench::SceneAt1080p bench(state, "Levels");
    if (!bench.ok) return;
    zentik::GameObject* level = Level2WithDragonflies(bench, state);
    if (!level) return;
    zentik::bench::TimeSoftwareFrames(state, bench.world, bench.renderer, [level](long frame) {
        if (frame % 60 == 0) level->SendMessage("StrekozaStart");
    });
}
BENCHMARK(BM_Level2DragonfliesSoftwareFrame1080p)->Unit(benchmark::kMillisecond)->Iterations(300);

// Level 2 with its dragonflies again, drawn the window's way (see TimeWindowFrames): the frame
// loop's own cost at 1920 × 1080 while three dragonflies fly.
void BM_Level2DragonfliesWindowFrame1080p(benchmark::State& state) {
    zentik::bench::SceneAt1080p bench(state, "Levels");
    if (!bench.ok) return;
    zentik::GameObject* level = Level2WithDragonflies(bench, state);
    if (!level) return;
    zentik::bench::TimeWindowFrames(state, bench.world, [level](long frame) {
        if (frame % 60 == 0) level->SendMessage("StrekozaStart");
    });
}
BENCHMARK(BM_Level2DragonfliesWindowFrame1080p)->Unit(benchmark::kMillisecond)->Iterations(600);

// The carousel sliding to and fro between levels 3 and 4 the window's way: the whole screen
// moves, so every frame is drawn whole. The busiest case for the frame loop.
void BM_StripSlidingWindowFrame1080p(benchmark::State& state) {
    zentik::bench::SceneAt1080p bench(state, "Levels");
    if (!bench.ok) return;
    zentik::World& world = bench.world;
    StartAtLevel(bench, 3);
    auto* gm = world.FindWithTag("GameController")->GetComponent<zentik::GameManager>();
    zentik::bench::TimeWindowFrames(state, world, [gm](long) {
        if (gm->isMoving) return;
        if (gm->tekushayaCifra == 3)
            gm->NextButtonClick();
        else
            gm->BackButtonClick();
    });
}
BENCHMARK(BM_StripSlidingWindowFrame1080p)->Unit(benchmark::kMillisecond)->Iterations(600);

// The start screen the window's way: the sun breathes, its rays turn, the butterfly flaps.
void BM_StartScreenWindowFrame1080p(benchmark::State& state) {
    zentik::bench::SceneAt1080p bench(state, "Levels");
    if (!bench.ok) return;
    bench.Step(60);  // the fade in from white is over
    zentik::bench::TimeWindowFrames(state, bench.world);
}
BENCHMARK(BM_StartScreenWindowFrame1080p)->Unit(benchmark::kMillisecond)->Iterations(600);

// The busiest of levels 5 to 9: level 9 with its nine strawberries in the jar (nine bodies
// resting on one another, a trigger, their tinted sprites) and the lid, stepped and drawn at
// 1920 × 1080 by the software renderer.
void BM_Level9SoftwareFrame1080p(benchmark::State& state) {
    zentik::bench::SceneAt1080p bench(state, "Levels");
    if (!bench.ok) return;
    zentik::World& world = bench.world;
    zentik::OffscreenRenderer& renderer = bench.renderer;
    StartAtLevel(bench, 9);
    bench.Step(16 * 60);  // all nine dropped, the lid on (13.5 s)
    if (!world.Find("krishka")) {
        state.SkipWithError("level 9 did not reach its lid");
        return;
    }
    zentik::bench::TimeSoftwareFrames(state, world, renderer);
}
BENCHMARK(BM_Level9SoftwareFrame1080p)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
