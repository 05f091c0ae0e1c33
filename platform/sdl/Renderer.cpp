// Draws the frame's draw list: every sprite, image and text run is a pair of textured
// triangles, so any rotation, mirror and tint is exact.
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
// Text textures and exact rasters unused for this many frames are dropped; the art's
// rasters at the standard sizes are kept.
constexpr long kLifetime = 120;

bool SameColor(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
bool IsQuad(const DrawItem& item) {
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    return item.vertices.size() == 4 && item.indices.size() == 6 && std::equal(item.indices.begin(), item.indices.end(), kQuad);
}
}  // namespace

Renderer::Renderer(SDL_Renderer* renderer) : renderer_(renderer) {
    InitLibraries();
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0) software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

Renderer::~Renderer() {
    for (auto* m : {&textures_, &exact_, &texts_})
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
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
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

Renderer::Sourced Renderer::TextureFor(const DrawItem& item) {
    ImageStore& store = ImageStore::Get();
    const Picture& p = store.Find(item.texture);
    if (p.kind == Picture::Missing || p.kind == Picture::Broken) return {Placeholder(), 64, 64};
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
        if (!it->second.texture) return {Placeholder(), 64, 64};
        return {it->second.texture, it->second.width, it->second.height};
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
    if (it != textures_.end() && it->second.texture) SDL_DestroyTexture(it->second.texture);
    Tex& entry = textures_[key];
    entry = {t, p.version, frame_, 0, 0};
    if (!t) {  // remembered, so that it is not retried every frame
        LogWarning("cannot make a texture of " + item.texture + ": " + SDL_GetError());
        return {Placeholder(), 64, 64};
    }
    SDL_QueryTexture(t, nullptr, nullptr, &entry.width, &entry.height);
    return {t, entry.width, entry.height};
}

Renderer::Sourced Renderer::ExactRaster(const DrawItem& item, int width, int height) {
    const std::string key = item.texture + "#" + std::to_string(width) + "x" + std::to_string(height);
    if (auto it = exact_.find(key); it != exact_.end()) {
        it->second.lastUsed = frame_;
        return {it->second.texture, it->second.width, it->second.height};
    }
    // Only a size that holds still: a sprite whose scale is being tweened keeps the standard
    // rasters instead of making a new one every frame.
    long& asked = asked_[key];
    const bool steady = asked == frame_ - 1;
    asked = frame_;
    if (!steady) return {};
    ImageStore& store = ImageStore::Get();
    const Picture& p = store.Find(item.texture);
    const bool wide = p.natural.width >= p.natural.height;
    SDL_Texture* t = Upload(store.Rasterise(p, wide ? width : height));
    Tex& entry = exact_[key];
    entry = {t, p.version, frame_, 0, 0};
    if (t) SDL_QueryTexture(t, nullptr, nullptr, &entry.width, &entry.height);
    asked_.erase(key);
    return {t, entry.width, entry.height};
}

Renderer::Sourced Renderer::TextFor(const DrawItem& item) {
    const Color& c = item.vertices.front().color;
    const SDL_Color rgb{Channel(c.r), Channel(c.g), Channel(c.b), 255};
    std::string key = std::to_string(item.fontPx) + (item.bold ? "/b/" : "/r/") + std::to_string(rgb.r) + "," +
                      std::to_string(rgb.g) + "," + std::to_string(rgb.b) + "/" + item.text;
    auto it = texts_.find(key);
    if (it != texts_.end()) {
        it->second.lastUsed = frame_;
        return {it->second.texture, it->second.width, it->second.height};
    }
    SDL_Texture* t = nullptr;
    if (TTF_Font* font = FontFor(item.fontPx, item.bold)) t = Upload(TTF_RenderUTF8_Blended(font, item.text.c_str(), rgb));
    Tex& entry = texts_[key];
    entry = {t, 0, frame_, 0, 0};
    if (t) SDL_QueryTexture(t, nullptr, nullptr, &entry.width, &entry.height);
    return {t, entry.width, entry.height};
}

void Renderer::Sweep() {
    for (auto* m : {&texts_, &exact_})
        for (auto it = m->begin(); it != m->end();) {
            if (frame_ - it->second.lastUsed > kLifetime) {
                if (it->second.texture) SDL_DestroyTexture(it->second.texture);
                it = m->erase(it);
            } else {
                ++it;
            }
        }
    std::erase_if(asked_, [this](const auto& a) { return frame_ - a.second > 2; });
}

bool Renderer::CopyQuad(const DrawItem& item, const SDL_Vertex* v, Sourced tex) {
    if (!SameColor(v[0].color, v[1].color) || !SameColor(v[0].color, v[2].color) || !SameColor(v[0].color, v[3].color))
        return false;
    const float ex = v[1].position.x - v[0].position.x, ey = v[1].position.y - v[0].position.y;  // along the art's x
    const float fx = v[3].position.x - v[0].position.x, fy = v[3].position.y - v[0].position.y;  // along its y
    const float w = std::hypot(ex, ey), h = std::hypot(fx, fy);
    if (w < 0.5f || h < 0.5f) return true;  // seen edge-on: nothing to draw
    if (std::abs(ex * fx + ey * fy) > 1e-3f * w * h) return false;  // sheared: triangles
    if (std::abs(v[2].position.x - (v[1].position.x + fx)) > 0.05f || std::abs(v[2].position.y - (v[1].position.y + fy)) > 0.05f)
        return false;
    const bool mirrored = ex * fy - ey * fx < 0;
    const bool upright = !mirrored && std::abs(ey) < 1e-3f && std::abs(fx) < 1e-3f && ex > 0;

    const SDL_Color c = v[0].color;
    if (upright) {
        // An upright SVG at a steady size: a raster of exactly that size, copied unscaled.
        Sourced exact;
        const int iw = static_cast<int>(std::lround(w)), ih = static_cast<int>(std::lround(h));
        if (item.fontPx == 0 && ImageStore::Get().Find(item.texture).kind == Picture::Svg) exact = ExactRaster(item, iw, ih);
        if (exact.texture && std::abs(exact.width - iw) <= 1 && std::abs(exact.height - ih) <= 1) tex = exact;
        // Texts and exact rasters are already the size they are drawn at: copy them pixel for pixel.
        if (std::abs(tex.width - iw) > 1 || std::abs(tex.height - ih) > 1) return false;  // scaled: SDL's own path
        const SDL_Rect dst{static_cast<int>(std::lround(v[0].position.x)), static_cast<int>(std::lround(v[0].position.y)),
                           tex.width, tex.height};
        SDL_SetTextureColorMod(tex.texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(tex.texture, c.a);
        SDL_RenderCopy(renderer_, tex.texture, nullptr, &dst);
    } else {
        // Turned or mirrored: rotate the rectangle about its centre (clockwise on the screen);
        // a mirrored one is flipped first, with its x axis the other way round.
        const float angle = mirrored ? std::atan2(-ey, -ex) : std::atan2(ey, ex);
        const float cx = (v[0].position.x + v[2].position.x) / 2, cy = (v[0].position.y + v[2].position.y) / 2;
        const SDL_FRect dst{cx - w / 2, cy - h / 2, w, h};
        SDL_SetTextureColorMod(tex.texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(tex.texture, c.a);
        // Smooth rotation in software costs four times a nearest one; the rasters are made
        // near the drawn size, so nearest looks the same at a child's distance.
        SDL_ScaleMode mode = SDL_ScaleModeLinear;
        SDL_GetTextureScaleMode(tex.texture, &mode);
        SDL_SetTextureScaleMode(tex.texture, SDL_ScaleModeNearest);
        SDL_RenderCopyExF(renderer_, tex.texture, nullptr, &dst, angle * 180.0 / M_PI, nullptr,
                          mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        SDL_SetTextureScaleMode(tex.texture, mode);
    }
    SDL_SetTextureColorMod(tex.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex.texture, 255);
    ++stats_.copies;
    return true;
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
    std::vector<SDL_Vertex>& conv = converted_;
    for (const DrawItem& item : list_.items()) {
        if (item.layer == 0 && !cam) continue;
        if (item.vertices.empty()) continue;
        Sourced tex;
        if (item.fontPx > 0) {
            tex = TextFor(item);
            if (!tex.texture) continue;
        } else if (!item.texture.empty()) {
            tex = TextureFor(item);
        }
        conv.clear();
        for (const DrawVertex& v : item.vertices) {
            SDL_Vertex sv;
            if (item.layer == 0) {
                sv.position.x = ((v.position.x - camPos.x) / viewW + 0.5f) * W;
                sv.position.y = (0.5f - (v.position.y - camPos.y) / viewH) * H;
            } else {
                sv.position.x = v.position.x;
                sv.position.y = v.position.y;
            }
            // Text is rendered in its colour; only its alpha is left to the vertices.
            const Color c = item.fontPx > 0 ? Color{1, 1, 1, v.color.a} : v.color;
            sv.color = {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
            sv.tex_coord = {v.uv.x, v.uv.y};
            conv.push_back(sv);
        }
        if (software_ && tex.texture && IsQuad(item)) {
            flush();  // what was queued is below this item
            if (CopyQuad(item, conv.data(), tex)) continue;
        }
        if (tex.texture != batchTexture) {
            flush();
            batchTexture = tex.texture;
        }
        const int base = static_cast<int>(vertices_.size());
        vertices_.insert(vertices_.end(), conv.begin(), conv.end());
        for (int i : item.indices) indices_.push_back(base + i);
    }
    flush();
    stats_.textures = static_cast<int>(textures_.size() + exact_.size());
    stats_.texts = static_cast<int>(texts_.size());
}

}  // namespace zentik::sdl
