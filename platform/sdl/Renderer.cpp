// Draws the frame's draw list with SDL_RenderGeometry: every sprite, image and text run is a
// pair of textured triangles, so any rotation, mirror and tint is exact.
#include <algorithm>
#include <cmath>

#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/render/Drawing.hpp"
#include "platform/sdl/SdlInternal.hpp"
#include "platform/services/Camera.hpp"

namespace zentik::sdl {

namespace {
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
// Text textures unused for this many frames are dropped; art rasters are kept.
constexpr long kTextLifetime = 120;
}  // namespace

Renderer::Renderer(SDL_Renderer* renderer) : renderer_(renderer) { InitLibraries(); }

Renderer::~Renderer() {
    for (auto* m : {&textures_, &texts_})
        for (auto& [k, t] : *m)
            if (t.texture) SDL_DestroyTexture(t.texture);
    if (placeholder_) SDL_DestroyTexture(placeholder_);
}

SDL_Texture* Renderer::Upload(SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

SDL_Texture* Renderer::Placeholder() {
    if (placeholder_) return placeholder_;
    // A magenta and dark grey checker, 8 × 8 cells of 8 px: impossible to mistake for art.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    const Uint32 magenta = SDL_MapRGBA(s->format, 255, 0, 255, 255), dark = SDL_MapRGBA(s->format, 40, 40, 40, 255);
    for (int y = 0; y < 64; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < 64; ++x) row[x] = ((x / 8 + y / 8) % 2) ? dark : magenta;
    }
    placeholder_ = Upload(s);
    if (placeholder_) SDL_SetTextureScaleMode(placeholder_, SDL_ScaleModeNearest);
    return placeholder_;
}

SDL_Texture* Renderer::TextureFor(const DrawItem& item) {
    ImageStore& store = ImageStore::Get();
    const Picture& p = store.Find(item.texture);
    if (p.kind == Picture::Missing || p.kind == Picture::Broken) return Placeholder();
    std::string key = item.texture;
    int side = 0;
    if (p.kind == Picture::Svg) {
        // The raster's longer side for the size on screen, in the art's aspect.
        const float sx = static_cast<float>(item.pixelWidth) / static_cast<float>(std::max(1, p.natural.width));
        const float sy = static_cast<float>(item.pixelHeight) / static_cast<float>(std::max(1, p.natural.height));
        const float need = std::max(sx, sy) * static_cast<float>(std::max(p.natural.width, p.natural.height));
        side = RasterBucket(static_cast<int>(std::ceil(need)));
        key += "@" + std::to_string(side);
    }
    auto it = textures_.find(key);
    if (it != textures_.end() && it->second.version == p.version) {
        it->second.lastUsed = frame_;
        return it->second.texture ? it->second.texture : Placeholder();
    }
    SDL_Texture* t = nullptr;
    if (p.kind == Picture::Svg) {
        t = Upload(store.Rasterise(p, side));
    } else if (p.surface) {
        t = SDL_CreateTextureFromSurface(renderer_, p.surface);
        if (t) {
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        }
    }
    if (!t) {
        LogWarning("cannot make a texture of " + item.texture + ": " + SDL_GetError());
        t = Placeholder();
        // Remember the failure, so that it is not retried every frame.
        if (it != textures_.end() && it->second.texture) SDL_DestroyTexture(it->second.texture);
        textures_[key] = {nullptr, p.version, frame_};
        return t;
    }
    if (it != textures_.end() && it->second.texture) SDL_DestroyTexture(it->second.texture);
    textures_[key] = {t, p.version, frame_};
    return t;
}

SDL_Texture* Renderer::TextFor(const DrawItem& item) {
    std::string key = std::to_string(item.fontPx) + (item.bold ? "/b/" : "/r/") + item.text;
    auto it = texts_.find(key);
    if (it != texts_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    SDL_Texture* t = nullptr;
    if (TTF_Font* font = FontFor(item.fontPx, item.bold))
        t = Upload(TTF_RenderUTF8_Blended(font, item.text.c_str(), SDL_Color{255, 255, 255, 255}));
    texts_[key] = {t, 0, frame_};
    return t;
}

void Renderer::Sweep() {
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUsed > kTextLifetime) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

void Renderer::Draw(World& world) {
    ++frame_;
    if (frame_ % 60 == 0) Sweep();
    CollectDrawList(world, list_);

    const Camera* cam = world.mainCamera();
    const Color bg = cam ? cam->background : Color{0, 0, 0, 1};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, Channel(bg.r), Channel(bg.g), Channel(bg.b), 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

    // World units → screen pixels through the orthographic camera.
    const float W = static_cast<float>(world.screen().width), H = static_cast<float>(world.screen().height);
    Vec2 camPos{0, 0};
    float viewW = 1, viewH = 1;
    if (cam) {
        camPos = Vec2(cam->transform().position());
        viewW = cam->viewWidth();
        viewH = cam->viewHeight();
    }

    stats_ = {};
    stats_.items = static_cast<int>(list_.items().size());
    SDL_Texture* batchTexture = nullptr;
    auto flush = [&] {
        if (!indices_.empty()) {
            SDL_RenderGeometry(renderer_, batchTexture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                               static_cast<int>(indices_.size()));
            ++stats_.batches;
        }
        vertices_.clear();
        indices_.clear();
    };
    for (const DrawItem& item : list_.items()) {
        if (item.layer == 0 && !cam) continue;
        SDL_Texture* tex = nullptr;
        if (item.fontPx > 0) {
            tex = TextFor(item);
            if (!tex) continue;
        } else if (!item.texture.empty()) {
            tex = TextureFor(item);
        }
        if (tex != batchTexture) {
            flush();
            batchTexture = tex;
        }
        const int base = static_cast<int>(vertices_.size());
        for (const DrawVertex& v : item.vertices) {
            SDL_Vertex sv;
            if (item.layer == 0) {
                sv.position.x = ((v.position.x - camPos.x) / viewW + 0.5f) * W;
                sv.position.y = (0.5f - (v.position.y - camPos.y) / viewH) * H;
            } else {
                sv.position.x = v.position.x;
                sv.position.y = v.position.y;
            }
            sv.color = {Channel(v.color.r), Channel(v.color.g), Channel(v.color.b), Channel(v.color.a)};
            sv.tex_coord = {v.uv.x, v.uv.y};
            vertices_.push_back(sv);
        }
        for (int i : item.indices) indices_.push_back(base + i);
    }
    flush();
    stats_.textures = static_cast<int>(textures_.size());
    stats_.texts = static_cast<int>(texts_.size());
}

}  // namespace zentik::sdl
