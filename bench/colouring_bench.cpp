// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The colouring book drawn by the software renderer at 1920 × 1080 while its celebration runs:
// a picture half coloured, the stars and confetti jumping, the brushes and the buttons.
#include <benchmark/benchmark.h>

#include "bench/SoftwareFrames.hpp"
#include "colouring/Kisti.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/files/Files.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/sdl/Offscreen.hpp"
#include "platform/services/Localization.hpp"
#include "platform/services/Resources.hpp"

namespace {

void BM_ColouringSoftwareFrameWithCelebration1080p(benchmark::State& state) {
    zentik::bench::SceneAt1080p bench(state, "Raskraska");
    if (!bench.ok) return;
    zentik::World& world = bench.world;
    zentik::OffscreenRenderer& renderer = bench.renderer;
    for (int i = 0; i < 150; ++i) world.Step(1.0f / 60.0f);  // the picture and the brushes are in
    zentik::Kisti* book = zentik::Kisti::instance.get();
    // A count one short of the target: the next check finishes the picture and celebrates.
    auto celebrate = [&] {
        book->ujeRaskrasheno = book->kolichestvoElementov - 1;
        book->ProveritFinishRaskraski();
    };
    celebrate();
    // Each time the pieces are gone, the picture is finished again, outside the timed frame.
    zentik::bench::TimeSoftwareFrames(state, world, renderer, [&](long) {
        if (!world.Find("pail")) celebrate();
    });
}
BENCHMARK(BM_ColouringSoftwareFrameWithCelebration1080p)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
