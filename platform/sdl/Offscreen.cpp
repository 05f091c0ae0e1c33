// The software renderer on a surface, and the headless run's screenshots.
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/render/Offscreen.hpp"
#include "platform/sdl/SdlInternal.hpp"

namespace zentik {

struct OffscreenRenderer::Impl {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<sdl::Renderer> drawer;
};

OffscreenRenderer::OffscreenRenderer(int width, int height) : impl_(std::make_unique<Impl>()) {
    // No window and no GPU: SDL must not go looking for a display.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    impl_->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (impl_->surface) impl_->renderer = SDL_CreateSoftwareRenderer(impl_->surface);
    if (!impl_->renderer) {
        LogError(std::string("no software renderer: ") + SDL_GetError());
        return;
    }
    impl_->drawer = std::make_unique<sdl::Renderer>(impl_->renderer);
}

OffscreenRenderer::~OffscreenRenderer() {
    impl_->drawer.reset();  // its textures belong to the renderer
    if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
    if (impl_->surface) SDL_FreeSurface(impl_->surface);
}

bool OffscreenRenderer::ok() const { return impl_->drawer != nullptr; }
int OffscreenRenderer::width() const { return impl_->surface ? impl_->surface->w : 0; }
int OffscreenRenderer::height() const { return impl_->surface ? impl_->surface->h : 0; }

void OffscreenRenderer::Render(World& world) {
    if (!impl_->drawer) return;
    impl_->drawer->Draw(world);
    SDL_RenderFlush(impl_->renderer);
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
    if (!impl_->drawer) return {};
    const auto& s = impl_->drawer->stats();
    return {s.items, s.batches, s.copies};
}

// Set in platform/driver/Headless.cpp's hook: a headless "shot" draws the world at its screen
// size with the software renderer. The renderer is kept between shots (its textures too).
std::function<bool(World&, const std::string&, std::string&)>& HeadlessScreenshot();

namespace {
bool HeadlessShot(World& world, const std::string& file, std::string& error) {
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

[[maybe_unused]] const bool kInstalled = (HeadlessScreenshot() = HeadlessShot, true);
}  // namespace

}  // namespace zentik
