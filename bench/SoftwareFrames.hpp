// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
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
#include "platform/sdl/SdlInternal.hpp"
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

// The window's own frame loop on the software renderer, as a free run draws it: one renderer on
// one thread, new art rasterised behind the loop, and after the first frame only the rectangles
// that changed drawn again (presenting them is the display's share and not timed). Every
// iteration steps the world by 1/60 s and plans the frame; a frame that would look the same is
// not drawn. `drawn%` is the share of frames drawn, `area%` the mean share of the screen drawn;
// `step_us` and `plan_us` the mean microseconds of the world's step and of planning the frame.
inline void TimeWindowFrames(benchmark::State& state, World& world, const std::function<void(long)>& beforeFrame = {}) {
    SDL_Surface* screen =
        SDL_CreateRGBSurfaceWithFormat(0, world.screen().width, world.screen().height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdlRenderer = screen ? SDL_CreateSoftwareRenderer(screen) : nullptr;
    if (!sdlRenderer) {
        state.SkipWithError("no software renderer");
        if (screen) SDL_FreeSurface(screen);
        return;
    }
    {
        sdl::Renderer renderer(sdlRenderer, true);
        double stepUs = 0, planUs = 0;
        auto frame = [&](bool whole) {
            const auto t0 = std::chrono::steady_clock::now();
            world.Step(1.0f / 60.0f);
            const auto t1 = std::chrono::steady_clock::now();
            const sdl::Renderer::Change change = renderer.Plan(world);
            const auto t2 = std::chrono::steady_clock::now();
            stepUs += std::chrono::duration<double, std::micro>(t1 - t0).count();
            planUs += std::chrono::duration<double, std::micro>(t2 - t1).count();
            if (!change.visible && !whole) return -1.0;
            double area = 0;
            for (const SDL_Rect& r : renderer.damage()) area += static_cast<double>(r.w) * r.h;
            renderer.Execute(whole);
            SDL_RenderFlush(sdlRenderer);
            return whole || renderer.damage().empty() ? 1.0 : area / (static_cast<double>(screen->w) * screen->h);
        };
        // The first frames ask for the art; the rasters come from the helper threads meanwhile.
        frame(true);
        for (int i = 0; i < 30 && renderer.waiting(); ++i) {
            SDL_Delay(5);
            frame(false);
        }
        stepUs = planUs = 0;
        std::vector<double> ms;
        long n = 0, drawn = 0;
        double area = 0;
        for (auto _ : state) {
            if (beforeFrame) beforeFrame(n);
            ++n;
            const auto t0 = std::chrono::steady_clock::now();
            const double share = frame(false);
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            if (share >= 0) ++drawn, area += share;
        }
        if (!ms.empty()) {
            std::sort(ms.begin(), ms.end());
            state.counters["mean_ms"] = std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size());
            state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
            state.counters["max_ms"] = ms.back();
            state.counters["step_us"] = stepUs / static_cast<double>(ms.size());
            state.counters["plan_us"] = planUs / static_cast<double>(ms.size());
            state.counters["drawn%"] = 100.0 * static_cast<double>(drawn) / static_cast<double>(ms.size());
            state.counters["area%"] = drawn ? 100.0 * area / static_cast<double>(drawn) : 0;
        }
    }
    SDL_DestroyRenderer(sdlRenderer);
    SDL_FreeSurface(screen);
}

}  // namespace zentik::bench
