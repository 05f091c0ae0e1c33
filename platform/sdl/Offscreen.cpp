// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The software renderer on a surface, and the headless run's screenshots. The surface is cut
// into horizontal bands, each with its own software renderer, drawn by several threads at once
// from one plan of the frame (SDL's software renderer works on one core; a 1080p frame of
// many sprites needs more).
#include <SDL_image.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/sdl/Offscreen.hpp"
#include "platform/sdl/SdlInternal.hpp"

namespace zentik {

namespace {
// Bands of at least this many rows; at most this many bands.
constexpr int kMinBandRows = 96;
constexpr int kMaxBands = 8;
}  // namespace

struct OffscreenRenderer::Impl {
    SDL_Surface* surface = nullptr;
    std::unique_ptr<sdl::Planner> planner;
    sdl::FramePlan plan;
    struct Band {
        int top = 0, height = 0;
        SDL_Surface* view = nullptr;  // rows of `surface`, not a copy
        SDL_Renderer* renderer = nullptr;
        std::unique_ptr<sdl::Target> target;
    };
    std::vector<Band> bands;

    // Helpers for bands 1..n-1; band 0 is drawn by the calling thread. They wait for a new
    // frame number, draw their band, and report back.
    std::vector<std::thread> helpers;
    std::mutex m;
    std::condition_variable start, done;
    long frame = 0;
    int pending = 0;
    bool stopping = false;

    void Helper(size_t band) {
        long seen = 0;
        for (;;) {
            {
                std::unique_lock lock(m);
                start.wait(lock, [&] { return stopping || frame != seen; });
                if (stopping) return;
                seen = frame;
            }
            DrawBand(band);
            std::lock_guard lock(m);
            if (--pending == 0) done.notify_one();
        }
    }
    void DrawBand(size_t i) {
        Band& b = bands[i];
        b.target->Execute(plan, b.top, b.height);
        SDL_RenderFlush(b.renderer);
    }
};

OffscreenRenderer::OffscreenRenderer(int width, int height, int bands) : impl_(std::make_unique<Impl>()) {
    // No window and no GPU: SDL must not go looking for a display.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    Impl& I = *impl_;
    I.surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!I.surface) {
        LogError(std::string("no surface to draw on: ") + SDL_GetError());
        return;
    }
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const int count =
        bands > 0 ? std::clamp(bands, 1, height) : std::clamp(std::min(height / kMinBandRows, cores), 1, kMaxBands);
    for (int i = 0; i < count; ++i) {
        Impl::Band b;
        b.top = height * i / count;
        b.height = height * (i + 1) / count - b.top;
        b.view = SDL_CreateRGBSurfaceWithFormatFrom(static_cast<Uint8*>(I.surface->pixels) + b.top * I.surface->pitch,
                                                    width, b.height, 32, I.surface->pitch, SDL_PIXELFORMAT_ARGB8888);
        b.renderer = b.view ? SDL_CreateSoftwareRenderer(b.view) : nullptr;
        if (!b.renderer) {
            LogError(std::string("no software renderer: ") + SDL_GetError());
            if (b.view) SDL_FreeSurface(b.view);
            for (auto& made : I.bands) {
                SDL_DestroyRenderer(made.renderer);
                SDL_FreeSurface(made.view);
            }
            I.bands.clear();
            return;
        }
        b.target = std::make_unique<sdl::Target>(b.renderer);
        I.bands.push_back(std::move(b));
    }
    I.planner = std::make_unique<sdl::Planner>(true);
    for (size_t i = 1; i < I.bands.size(); ++i) I.helpers.emplace_back([&I, i] { I.Helper(i); });
}

OffscreenRenderer::~OffscreenRenderer() {
    Impl& I = *impl_;
    {
        std::lock_guard lock(I.m);
        I.stopping = true;
    }
    I.start.notify_all();
    for (auto& t : I.helpers) t.join();
    for (auto& b : I.bands) {
        b.target.reset();  // its textures belong to the renderer
        SDL_DestroyRenderer(b.renderer);
        SDL_FreeSurface(b.view);
    }
    I.planner.reset();
    if (I.surface) SDL_FreeSurface(I.surface);
}

bool OffscreenRenderer::ok() const { return !impl_->bands.empty(); }
int OffscreenRenderer::width() const { return impl_->surface ? impl_->surface->w : 0; }
int OffscreenRenderer::height() const { return impl_->surface ? impl_->surface->h : 0; }

void OffscreenRenderer::Render(World& world) {
    Impl& I = *impl_;
    if (I.bands.empty()) return;
    I.planner->Build(world, I.plan);  // pictures are made here, on this thread only
    {
        std::lock_guard lock(I.m);
        I.pending = static_cast<int>(I.bands.size()) - 1;
        ++I.frame;
    }
    I.start.notify_all();
    I.DrawBand(0);
    std::unique_lock lock(I.m);
    I.done.wait(lock, [&] { return I.pending == 0; });
}

Color OffscreenRenderer::PixelAt(int x, int y) const {
    SDL_Surface* s = impl_->surface;
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return {0, 0, 0, 0};
    const Uint32 px = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4);
    Uint8 r, g, b, a;
    SDL_GetRGBA(px, s->format, &r, &g, &b, &a);
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

bool OffscreenRenderer::SavePng(const std::string& file, std::string& error) const {
    if (!impl_->surface) {
        error = "nothing rendered";
        return false;
    }
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(file).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (IMG_SavePNG(impl_->surface, file.c_str()) != 0) {
        error = IMG_GetError();
        return false;
    }
    return true;
}

OffscreenRenderer::Stats OffscreenRenderer::stats() const {
    Stats s;
    s.items = impl_->plan.items;
    for (auto& b : impl_->bands) {
        s.batches += b.target->batches();
        s.copies += b.target->copies();
    }
    s.bands = static_cast<int>(impl_->bands.size());
    return s;
}

bool SaveHeadlessScreenshot(World& world, const std::string& file, std::string& error) {
    static std::unique_ptr<OffscreenRenderer> renderer;
    const int w = world.screen().width, h = world.screen().height;
    if (!renderer || renderer->width() != w || renderer->height() != h) {
        renderer.reset();
        renderer = std::make_unique<OffscreenRenderer>(w, h);
    }
    if (!renderer->ok()) {
        error = "no software renderer";
        return false;
    }
    renderer->Render(world);
    return renderer->SavePng(file, error);
}

}  // namespace zentik
