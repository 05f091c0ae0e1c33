#pragma once
// Timing frames that are advanced and drawn by the software renderer: every benchmark
// iteration is one frame; the mean and the 95th percentile go into the counters.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <vector>

#include <functional>

#include "platform/core/World.hpp"
#include "platform/sdl/Offscreen.hpp"

namespace zentik::bench {

// `beforeFrame`, if given, runs before each timed frame with the frame's number (taps, releases).
inline void TimeSoftwareFrames(benchmark::State& state, World& world, OffscreenRenderer& renderer,
                               const std::function<void(long)>& beforeFrame = {}) {
    // The first frame rasterises the art and the texts, as the first frame on screen does.
    world.Step(1.0f / 60.0f);
    renderer.Render(world);
    std::vector<double> ms;
    long frame = 0;
    for (auto _ : state) {
        if (beforeFrame) beforeFrame(frame++);
        const auto t0 = std::chrono::steady_clock::now();
        world.Step(1.0f / 60.0f);
        renderer.Render(world);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["mean_ms"] = std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size());
    state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
}

}  // namespace zentik::bench
