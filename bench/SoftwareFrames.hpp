#pragma once
// Timing frames that are advanced and drawn by the software renderer: every benchmark
// iteration is one frame; the mean and the 95th percentile go into the counters.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/files/Files.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/sdl/Offscreen.hpp"
#include "platform/services/Localization.hpp"
#include "platform/services/Resources.hpp"

namespace zentik::bench {

// Quiet logs and a scratch data folder, before the world is made.
struct QuietBench {
    QuietBench() {
        SetLogToStderr(false);
        files::SetDataFolder("/tmp/zentik-bench");
    }
};

// A real scene opened headless at 1920 × 1080 in English, with a software renderer of that size.
// `ok` is false (and the benchmark skipped, saying why) when the scene does not load or there is
// no software renderer.
struct SceneAt1080p : QuietBench {
    World world;
    OffscreenRenderer renderer{1920, 1080};
    bool ok = false;

    SceneAt1080p(benchmark::State& state, const std::string& scene) {
        world.localization().LoadTables(world.resources().roots());
        world.localization().SetLanguage("English");
        world.screen() = {1920, 1080};
        if (!world.scenes().LoadNow(scene).empty()) {
            state.SkipWithError(("the " + scene + " scene does not load").c_str());
            return;
        }
        if (!renderer.ok()) {
            state.SkipWithError("no software renderer");
            return;
        }
        ok = true;
    }

    // Runs `frames` frames of 1/60 s.
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) world.Step(1.0f / 60.0f);
    }
};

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
