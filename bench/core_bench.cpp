// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of one frame of the engine core: 500 objects, 2,000 live tweens, headless.
#include <benchmark/benchmark.h>

#include "platform/core/Log.hpp"
#include "platform/core/Tween.hpp"
#include "platform/core/World.hpp"

namespace {

void BM_FrameWithTweens(benchmark::State& state) {
    zentik::SetLogToStderr(false);
    zentik::World world;
    std::vector<zentik::GameObject*> objects;
    for (int i = 0; i < 500; ++i) objects.push_back(&world.CreateObject("o" + std::to_string(i)));
    // Four endless tweens an object: position, scale, rotation, a custom value.
    float sink = 0;
    for (auto* o : objects) {
        zentik::Tween::MoveX(*o, 5, 1.3f).PingPong();
        zentik::Tween::Scale(*o, {2, 2, 2}, 0.7f).PingPong().SetEase(zentik::Ease::InOutQuad);
        zentik::Tween::Rotate(*o, {0, 0, 360}, 2.1f).PingPong().SetEase(zentik::Ease::OutBack);
        zentik::Tween::Value(o, 0, 1, 0.9f, [&sink](float v) { sink += v; }).PingPong();
    }
    for (auto _ : state) {
        world.Step(1.0f / 60.0f);
        benchmark::DoNotOptimize(sink);
    }
    state.counters["tweens"] = static_cast<double>(world.tweens().count());
}
BENCHMARK(BM_FrameWithTweens)->Unit(benchmark::kMillisecond);

}  // namespace
