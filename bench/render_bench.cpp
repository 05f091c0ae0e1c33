// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing on the software renderer at 1920 × 1080: a busy frame of 300 sprites (SVG art at
// several sizes, a third of them turning, some mirrored, some tinted see-through) and 20 texts
// on a canvas. Every frame advances the world (the tweens move the sprites) and draws it.
// Reports the mean and the 95th percentile of a frame.
#include <benchmark/benchmark.h>

#include "bench/SoftwareFrames.hpp"

#include <algorithm>
#include <chrono>
#include <numeric>

#include "platform/core/Log.hpp"
#include "platform/core/Tween.hpp"
#include "platform/core/World.hpp"
#include "platform/render/Canvas.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/Text.hpp"
#include "platform/sdl/Offscreen.hpp"
#include "platform/services/Camera.hpp"

namespace {

using namespace zentik;

// `lively`: a third of the sprites turn about z, one in nine turns about y, a quarter are
// mirrored and a fifth tinted see-through. Otherwise every sprite stands upright, untinted.
void BuildBusyScene(World& world, bool lively) {
    world.screen() = {1920, 1080};
    GameObject& cam = world.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.transform.localPosition = {0, 0, -10};
    cam.AddComponent<Camera>();
    const char* art[] = {"sample/square.svg",  "sample/card.svg",   "sample/fish.svg",
                         "sample/balloon.svg", "sample/button.svg", "sample/checkbox.svg"};
    for (int i = 0; i < 300; ++i) {
        GameObject& o = world.CreateObject("sprite" + std::to_string(i));
        o.transform.localPosition = {-8.0f + static_cast<float>(i % 20) * 0.85f,
                                     -4.2f + static_cast<float>(i / 20) * 0.6f, static_cast<float>(i % 7)};
        auto* s = o.AddComponent<SpriteRenderer>();
        s->sprite = art[i % 6];
        s->size = {0, 0.6f + 0.1f * static_cast<float>(i % 5)};
        s->sortingOrder = i % 3;
        if (lively && i % 4 == 1) o.transform.localScale = {-1, 1, 1};
        if (lively && i % 5 == 2) s->color = {1, 0.5f, 0.5f, 0.6f};
        if (lively && i % 3 == 0) Tween::Rotate(o, {0, 0, 360}, 2.0f + static_cast<float>(i % 4)).PingPong(-1);
        if (lively && i % 9 == 4) Tween::Rotate(o, {0, 180, 0}, 1.5f).PingPong(-1);
    }
    GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    for (int i = 0; i < 20; ++i) {
        GameObject& o = world.CreateObject("text" + std::to_string(i), &canvas);
        auto* rt = o.AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0.25f + 0.5f * static_cast<float>(i % 2), 1};
        rt->size = {900, 60};
        o.transform.localPosition = {0, -40.0f - 50.0f * static_cast<float>(i / 2), 0};
        auto* t = o.AddComponent<Text>();
        t->fontSize = 40;
        t->text = i % 2 ? "Сколько утят? Три! " + std::to_string(i) : "How many ducks? Three! " + std::to_string(i);
        t->color = {0.1f, 0.2f, 0.3f, 1};
    }
}

void BM_SoftwareFrame300Sprites20Texts(benchmark::State& state) {
    SetLogToStderr(false);
    World world;
    BuildBusyScene(world, state.range(0) != 0);
    OffscreenRenderer renderer(1920, 1080);
    if (!renderer.ok()) {
        state.SkipWithError("no software renderer");
        return;
    }
    bench::TimeSoftwareFrames(state, world, renderer);
    state.counters["items"] = renderer.stats().items;
    state.counters["batches"] = renderer.stats().batches;
    state.counters["copies"] = renderer.stats().copies;
    state.counters["bands"] = renderer.stats().bands;
}
BENCHMARK(BM_SoftwareFrame300Sprites20Texts)
    ->ArgName("lively")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);

// The cost of the first frame: every SVG rasterised and every text rendered from nothing.
void BM_SoftwareFirstFrameCold(benchmark::State& state) {
    SetLogToStderr(false);
    for (auto _ : state) {
        World world;
        BuildBusyScene(world, true);
        OffscreenRenderer renderer(1920, 1080);
        renderer.Render(world);
    }
}
BENCHMARK(BM_SoftwareFirstFrameCold)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
