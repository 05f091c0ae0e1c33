// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The quiz's end drawn by the software renderer at 1920 × 1080: about 20 balloons in the air
// (one every 0.3 s, each living 6 s) over the quiz's meadow. Every frame advances the world
// and draws it; reports the mean and the 95th percentile, and how many balloons were alive.
#include <benchmark/benchmark.h>

#include "bench/SoftwareFrames.hpp"
#include "frame/GameManager.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/files/Files.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/sdl/Offscreen.hpp"
#include "platform/services/Localization.hpp"
#include "platform/services/Resources.hpp"
#include "quiz/Proverka.hpp"

namespace {

int Balloons(const zentik::GameObject& quiz) {
    int n = 0;
    for (auto& child : quiz.children())
        if (child->name == "sharik" && child->activeSelf()) ++n;
    return n;
}

void BM_QuizBalloonsSoftwareFrame1080p(benchmark::State& state) {
    zentik::bench::SceneAt1080p bench(state, "Levels");
    if (!bench.ok) return;
    zentik::World& world = bench.world;
    zentik::OffscreenRenderer& renderer = bench.renderer;
    const float dt = 1.0f / 60.0f;
    auto* gm = world.FindWithTag("GameController")->GetComponent<zentik::GameManager>();
    gm->ProverkaButtonClick();
    for (int i = 0; i < 120; ++i) world.Step(dt);
    zentik::GameObject* level = world.Find("content/level_10");
    auto* quiz = level ? level->GetComponent<zentik::Proverka>() : nullptr;
    if (!quiz) {
        state.SkipWithError("no quiz");
        return;
    }
    // The twelfth right answer has just been praised: the next task is the end.
    quiz->kolichestvoPravilnixOtvetov = quiz->maxPovtorov;
    quiz->CancelInvoke();
    quiz->NovayaIgra();
    for (int i = 0; i < 7 * 60; ++i) world.Step(dt);  // balloons come and go: a steady state
    long alive = 0, frames = 0;
    zentik::bench::TimeSoftwareFrames(state, world, renderer);
    for (int i = 0; i < 60; ++i, ++frames) {
        world.Step(dt);
        alive += Balloons(*level);
    }
    state.counters["balloons"] = frames ? static_cast<double>(alive) / static_cast<double>(frames) : 0;
}
BENCHMARK(BM_QuizBalloonsSoftwareFrame1080p)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
