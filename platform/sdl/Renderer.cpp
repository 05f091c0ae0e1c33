// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Plans a frame from the draw list and draws it: every sprite, image and text run is a pair
// of textured triangles, so any rotation, mirror and tint is exact (see SdlInternal.hpp for
// how the software renderer is spared the triangles).
#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/render/Drawing.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/sdl/SdlInternal.hpp"
#include "platform/services/Camera.hpp"

namespace zentik::sdl {

namespace {
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
// Text runs unused for kLifetime frames are dropped, exact rasters after kExactLifetime (a
// breathing sun holds its largest and its smallest size every three seconds), the art's
// rasters at the standard sizes and those made turned after kPictureLifetime. Targets drop
// textures unused for kLifetime.
constexpr long kLifetime = 120;
constexpr long kExactLifetime = 240;
constexpr long kPictureLifetime = 600;
// A window's frames come at 60 a second: a breathing sprite holds one size for two or three
// of them, too short to be worth rasterising its art again at exactly that size.
constexpr int kWindowSteadyFrames = 8;
// A see-through rim wider than this and the picture is blended whole.
constexpr int kMostOpaqueInset = 8;
// Rasters already turned, all together, made and being made: at most this many bytes.
constexpr size_t kMostTurnedBytes = size_t{4} << 20;
// The plain rasters they are made from, kept for the next: at most this many (a few sprites
// beat or tilt at once).
constexpr size_t kMostPlainRasters = 8;

bool SameColor(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
// How far in from its edges a picture is wholly opaque: 0 for a picture with no see-through pixel,
// a few pixels for a background whose rim the rasteriser softened, -1 for any other picture. The
// rim is read from the band along the edges; the middle is then only checked, row by row.
int OpaqueInset(const SDL_Surface* s) {
    const int most = std::min(kMostOpaqueInset, std::min(s->w, s->h) / 4);
    auto row = [s](int y) {
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    };
    int inset = 0;
    auto rim = [&](int x, int y, Uint32 pixel) {
        if ((pixel >> 24) != 0xFF)
            inset = std::max(inset, std::min(std::min(y, s->h - 1 - y), std::min(x, s->w - 1 - x)) + 1);
    };
    for (int y = 0; y < s->h; ++y) {
        const Uint32* r = row(y);
        if (y < most || y >= s->h - most) {
            for (int x = 0; x < s->w; ++x) rim(x, y, r[x]);
        } else {
            for (int x = 0; x < most; ++x) rim(x, y, r[x]);
            for (int x = s->w - most; x < s->w; ++x) rim(x, y, r[x]);
        }
    }
    for (int y = inset; y < s->h - inset; ++y) {
        const Uint32* r = row(y);
        Uint32 all = 0xFFFFFFFF;
        for (int x = inset; x < s->w - inset; ++x) all &= r[x];
        if ((all >> 24) != 0xFF) return -1;
    }
    return inset;
}

// `plain` (ARGB8888, straight alpha) drawn `width` × `height` and turned `degrees` clockwise on
// the screen about its middle (mirrored first when `mirrored`), on a raster just large enough
// with a pixel to spare all round. Every pixel is the mean of a few samples (more where the
// picture is drawn smaller than its raster), each interpolated between the four nearest pixels
// of the picture with their colours weighted by their alpha, so that the edges stay soft.
SDL_Surface* Turned(const SDL_Surface* plain, int width, int height, double degrees, bool mirrored) {
    const double angle = degrees * M_PI / 180, c = std::cos(angle), s = std::sin(angle);
    const int w = static_cast<int>(std::ceil(std::abs(width * c) + std::abs(height * s))) + 2;
    const int h = static_cast<int>(std::ceil(std::abs(width * s) + std::abs(height * c))) + 2;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    const double kx = plain->w / static_cast<double>(width), ky = plain->h / static_cast<double>(height);
    const int nx = std::clamp(static_cast<int>(std::ceil(kx)), 1, 4),
              ny = std::clamp(static_cast<int>(std::ceil(ky)), 1, 4);
    auto pixel = [plain](int x, int y) -> Uint32 {
        if (x < 0 || y < 0 || x >= plain->w || y >= plain->h) return 0;
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(plain->pixels) + y * plain->pitch)[x];
    };
    for (int y = 0; y < h; ++y) {
        auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < w; ++x) {
            double sum[4] = {0, 0, 0, 0};  // alpha, and red, green, blue weighted by it
            for (int j = 0; j < ny; ++j)
                for (int i = 0; i < nx; ++i) {
                    // Back through the turn (and the mirror) into the drawn rectangle, then the picture.
                    const double px = x + (i + 0.5) / nx - w / 2.0, py = y + (j + 0.5) / ny - h / 2.0;
                    double u = c * px + s * py;
                    const double v = -s * px + c * py;
                    if (mirrored) u = -u;
                    const double fu = (u + width / 2.0) * kx - 0.5, fv = (v + height / 2.0) * ky - 0.5;
                    const int u0 = static_cast<int>(std::floor(fu)), v0 = static_cast<int>(std::floor(fv));
                    const double tu = fu - u0, tv = fv - v0;
                    const double weights[4] = {(1 - tu) * (1 - tv), tu * (1 - tv), (1 - tu) * tv, tu * tv};
                    const Uint32 near[4] = {pixel(u0, v0), pixel(u0 + 1, v0), pixel(u0, v0 + 1), pixel(u0 + 1, v0 + 1)};
                    for (int k = 0; k < 4; ++k) {
                        const double a = (near[k] >> 24) * weights[k];
                        sum[0] += a;
                        sum[1] += a * ((near[k] >> 16) & 0xFF);
                        sum[2] += a * ((near[k] >> 8) & 0xFF);
                        sum[3] += a * (near[k] & 0xFF);
                    }
                }
            const Uint32 alpha = static_cast<Uint32>(std::lround(sum[0] / (nx * ny)));
            if (alpha == 0) {
                to[x] = 0;
                continue;
            }
            auto channel = [&](double v) {
                return std::min<Uint32>(255, static_cast<Uint32>(std::lround(v / sum[0])));
            };
            to[x] = (std::min<Uint32>(alpha, 255) << 24) | (channel(sum[1]) << 16) | (channel(sum[2]) << 8) |
                    channel(sum[3]);
        }
    }
    return out;
}

// `plain` (ARGB8888, straight alpha) drawn at `drawn` on the screen, turned `degrees` clockwise
// about its middle (mirrored first when `mirrored`): the pixels of the screen's `region` into
// `out` (region.w × region.h, row after row), one sample each, interpolated between the four
// nearest pixels of the picture with their colours weighted by their alpha, in fixed point. For
// a turn drawn anew frame after frame (the sun's rays): SDL's smooth turn scales and turns the
// whole picture for every copy, however little of it is drawn. Every pixel comes from its own
// place on the screen alone, so a frame drawn in parts has the pixels of one drawn whole.
void TurnInto(const SDL_Surface* plain, const SDL_FRect& drawn, double degrees, bool mirrored, const SDL_Rect& region,
              Uint32* out) {
    const double angle = degrees * M_PI / 180, c = std::cos(angle), s = std::sin(angle);
    const double kx = plain->w / static_cast<double>(drawn.w), ky = plain->h / static_cast<double>(drawn.h);
    const double cx = drawn.x + drawn.w / 2.0, cy = drawn.y + drawn.h / 2.0, m = mirrored ? -1 : 1;
    constexpr double kOne = 65536;  // 16.16 fixed point, in the picture's pixels
    // Along a row of the screen the sample moves by a constant step in the picture.
    const auto stepU = static_cast<int64_t>(std::llround(m * c * kx * kOne)),
               stepV = static_cast<int64_t>(std::llround(-s * ky * kOne));
    const int pw = plain->w, ph = plain->h;
    auto row = [plain](int y) {
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(plain->pixels) + y * plain->pitch);
    };
    auto pixel = [&](int x, int y) -> Uint32 { return x < 0 || y < 0 || x >= pw || y >= ph ? 0 : row(y)[x]; };
    for (int y = region.y; y < region.y + region.h; ++y) {
        // The picture's place for the middle of the screen's pixel (0, y), the row's start.
        const double py = y + 0.5 - cy, px = 0.5 - cx;
        const auto startU = static_cast<int64_t>(std::llround(((m * (c * px + s * py)) + drawn.w / 2.0) * kx * kOne)) -
                            static_cast<int64_t>(kOne / 2);
        const auto startV = static_cast<int64_t>(std::llround(((-s * px + c * py) + drawn.h / 2.0) * ky * kOne)) -
                            static_cast<int64_t>(kOne / 2);
        Uint32* const line = out + static_cast<size_t>(y - region.y) * region.w;
        // Where the row crosses the picture (a pixel to spare each way); clear outside it. A turned
        // picture's box is up to twice its area, the corners outside it.
        double first = region.x, last = region.x + region.w - 1;
        auto within = [&](int64_t start, int64_t step, int size) {
            const double lo = -kOne - static_cast<double>(start), hi = size * kOne - static_cast<double>(start);
            if (step == 0) {
                if (lo > 0 || hi <= 0) last = first - 1;
                return;
            }
            const double a = lo / static_cast<double>(step), b = hi / static_cast<double>(step);
            first = std::max(first, std::floor(std::min(a, b)) - 1);
            last = std::min(last, std::ceil(std::max(a, b)) + 1);
        };
        within(startU, stepU, pw);
        within(startV, stepV, ph);
        const int x0 = static_cast<int>(first), x1 = std::max(x0, static_cast<int>(last) + 1);
        std::fill(line, line + region.w, Uint32{0});
        Uint32* to = line + (x0 - region.x);
        for (int x = x0; x < x1; ++x, ++to) {
            const int64_t fu = startU + stepU * x, fv = startV + stepV * x;
            const int u0 = static_cast<int>(fu >> 16), v0 = static_cast<int>(fv >> 16);
            if (u0 < -1 || v0 < -1 || u0 >= pw || v0 >= ph) {
                *to = 0;
                continue;
            }
            Uint32 p[4];
            if (u0 >= 0 && v0 >= 0 && u0 + 1 < pw && v0 + 1 < ph) {
                const Uint32 *r0 = row(v0) + u0, *r1 = row(v0 + 1) + u0;
                p[0] = r0[0], p[1] = r0[1], p[2] = r1[0], p[3] = r1[1];
            } else {
                p[0] = pixel(u0, v0), p[1] = pixel(u0 + 1, v0), p[2] = pixel(u0, v0 + 1), p[3] = pixel(u0 + 1, v0 + 1);
            }
            if (p[0] == p[1] && p[0] == p[2] && p[0] == p[3]) {  // inside a flat colour, or clear
                *to = p[0];
                continue;
            }
            const auto tu = static_cast<Uint32>((fu >> 8) & 0xFF), tv = static_cast<Uint32>((fv >> 8) & 0xFF);
            const Uint32 weight[4] = {(256 - tu) * (256 - tv), tu * (256 - tv), (256 - tu) * tv, tu * tv};
            uint64_t sum[4] = {0, 0, 0, 0};  // alpha, and red, green, blue weighted by it
            for (int k = 0; k < 4; ++k) {
                const uint64_t a = static_cast<uint64_t>(p[k] >> 24) * weight[k];
                sum[0] += a;
                sum[1] += a * ((p[k] >> 16) & 0xFF);
                sum[2] += a * ((p[k] >> 8) & 0xFF);
                sum[3] += a * (p[k] & 0xFF);
            }
            const auto alpha = static_cast<Uint32>((sum[0] + 32768) >> 16);
            if (alpha == 0) {
                *to = 0;
                continue;
            }
            // One division for the three channels: integer divisions would cost more than the rest.
            const double inverse = 1.0 / static_cast<double>(sum[0]);
            auto channel = [&](uint64_t v) { return static_cast<Uint32>(static_cast<double>(v) * inverse + 0.5); };
            *to = (alpha << 24) | (channel(sum[1]) << 16) | (channel(sum[2]) << 8) | channel(sum[3]);
        }
    }
}

// The squared distance from each of n samples to the nearest sample whose `f` is 0 (the others
// are "infinite"), along one row or column: the lower envelope of parabolas (Felzenszwalb and
// Huttenlocher), in linear time.
void SquaredDistance1D(const float* f, float* d, int n, std::vector<int>& v, std::vector<float>& z) {
    v.assign(static_cast<size_t>(n), 0);
    z.assign(static_cast<size_t>(n) + 1, 0);
    auto meet = [&](int q, int p) {  // where the parabolas of q and p cross
        return ((f[q] + static_cast<float>(q * q)) - (f[p] + static_cast<float>(p * p))) /
               static_cast<float>(2 * (q - p));
    };
    size_t k = 0;
    z[0] = -1e30f;
    z[1] = 1e30f;
    for (int q = 1; q < n; ++q) {
        float at = meet(q, v[k]);
        while (at <= z[k]) at = meet(q, v[--k]);
        ++k;
        v[k] = q;
        z[k] = at;
        z[k + 1] = 1e30f;
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < static_cast<float>(q)) ++k;
        const int p = v[k];
        d[q] = static_cast<float>((q - p) * (q - p)) + f[p];
    }
}

// A text run with a ring around every glyph, on a raster `radius` larger on every side: the
// ring covers every pixel within `radius` of the letters (the Euclidean distance to the nearest
// inked pixel, its last pixel partly covered), so that its edge is a smooth curve at any size,
// in `ring`'s colour and alpha, and the run goes on top of it.
SDL_Surface* Outlined(const SDL_Surface* fill, int radius, SDL_Color ring) {
    const int w = fill->w + 2 * radius, h = fill->h + 2 * radius;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    std::vector<Uint8> cover(static_cast<size_t>(w) * h, 0), around(cover.size(), 0);
    for (int y = 0; y < fill->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(fill->pixels) + y * fill->pitch);
        Uint8* to = &cover[static_cast<size_t>(y + radius) * w + radius];
        for (int x = 0; x < fill->w; ++x) to[x] = static_cast<Uint8>(row[x] >> 24);
    }
    // The distance of every pixel to the letters: 0 on a pixel at least half covered.
    const float far = 1e20f;
    std::vector<float> dist(cover.size());
    for (size_t i = 0; i < cover.size(); ++i) dist[i] = cover[i] >= 128 ? 0.0f : far;
    {
        std::vector<float> line(static_cast<size_t>(std::max(w, h))), result(line.size());
        std::vector<int> v;
        std::vector<float> z;
        for (int x = 0; x < w; ++x) {
            for (int y = 0; y < h; ++y) line[static_cast<size_t>(y)] = dist[static_cast<size_t>(y) * w + x];
            SquaredDistance1D(line.data(), result.data(), h, v, z);
            for (int y = 0; y < h; ++y) dist[static_cast<size_t>(y) * w + x] = result[static_cast<size_t>(y)];
        }
        for (int y = 0; y < h; ++y) {
            float* row = &dist[static_cast<size_t>(y) * w];
            std::copy(row, row + w, line.begin());
            SquaredDistance1D(line.data(), row, w, v, z);
        }
    }
    const float r = static_cast<float>(radius);
    for (size_t i = 0; i < cover.size(); ++i) {
        const float edge = std::clamp(r + 0.5f - std::sqrt(dist[i]), 0.0f, 1.0f);
        around[i] = std::max(cover[i], static_cast<Uint8>(std::lround(edge * 255)));
    }
    for (int y = 0; y < h; ++y) {
        auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
        const int fy = y - radius;
        const auto* frow =
            fy >= 0 && fy < fill->h
                ? reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(fill->pixels) + fy * fill->pitch)
                : nullptr;
        for (int x = 0; x < w; ++x) {
            const size_t i = static_cast<size_t>(y) * w + x;
            const Uint32 fa = cover[i], ra = (around[i] * Uint32{ring.a} + 127) / 255;
            const int fx = x - radius;
            const Uint32 f = frow && fx >= 0 && fx < fill->w ? frow[fx] : 0;
            // The run over the ring, in straight alpha: out = run·fa + ring·ra·(1 − fa).
            const Uint32 keep = ra * (255 - fa) / 255, oa = fa + keep;
            if (oa == 0) {
                to[x] = 0;
                continue;
            }
            auto mix = [&](Uint32 run, Uint32 rim) { return (run * fa + rim * keep + oa / 2) / oa; };
            to[x] = (oa << 24) | (mix((f >> 16) & 0xFF, ring.r) << 16) | (mix((f >> 8) & 0xFF, ring.g) << 8) |
                    mix(f & 0xFF, ring.b);
        }
    }
    return out;
}

bool IsQuad(const DrawItem& item) {
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    return item.vertices.size() == 4 && item.indices.size() == 6 &&
           std::equal(item.indices.begin(), item.indices.end(), kQuad);
}
}  // namespace

// --- the planner ---

namespace {
void AppendNumber(std::string& out, long n) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    out.append(digits, end);
}

// An exact raster's key: art "#" width "x" height "*" tint as r,g,b,a.
const std::string& ExactKey(std::string& out, const std::string& art, int width, int height, SDL_Color tint) {
    out.assign(art);
    out += '#';
    AppendNumber(out, width);
    out += 'x';
    AppendNumber(out, height);
    out += '*';
    AppendNumber(out, tint.r);
    out += ',';
    AppendNumber(out, tint.g);
    out += ',';
    AppendNumber(out, tint.b);
    out += ',';
    AppendNumber(out, tint.a);
    return out;
}

// A draw item exactly as the component gave it, before anything is rounded to pixels.
bool SameItems(const DrawItem& p, const DrawItem& q) {
    if (p.layer != q.layer || p.sortingOrder != q.sortingOrder || p.depth != q.depth || p.texture != q.texture ||
        p.pixelWidth != q.pixelWidth || p.pixelHeight != q.pixelHeight || p.text != q.text || p.fontPx != q.fontPx ||
        p.bold != q.bold || p.outlinePx != q.outlinePx || !(p.outlineColor == q.outlineColor) ||
        p.indices != q.indices || p.vertices.size() != q.vertices.size())
        return false;
    for (size_t k = 0; k < p.vertices.size(); ++k) {
        const DrawVertex &v = p.vertices[k], &w = q.vertices[k];
        if (v.position != w.position || v.uv != w.uv || !(v.color == w.color)) return false;
    }
    return true;
}
bool SameItems(const std::vector<DrawItem>& a, const std::vector<DrawItem>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!SameItems(a[i], b[i])) return false;
    return true;
}
}  // namespace

Planner::Planner(bool software, int steadyFrames, bool behind)
    : software_(software),
      jobs_(behind ? std::make_unique<RasterJobs>() : nullptr),
      steadyFrames_(std::max(2, steadyFrames)) {
    InitLibraries();
}

const Source* Planner::Behind(std::unordered_map<std::string, Source>& cache, const std::string& key, const Picture& p,
                              int longSide, SDL_Color tint, const std::string& art, bool skip) {
    behindAsked_[key] = frame_;
    SDL_Surface* s = nullptr;
    if (jobs_->Take(key, s)) {
        behindAsked_.erase(key);
        firstAsked_.erase(key);
        if (!s) LogWarning("cannot make a picture of " + art + ": " + SDL_GetError());
        return Keep(cache, key, s, art);
    }
    if (!jobs_->Asked(key)) jobs_->Ask(key, p.svg, p.natural.width >= p.natural.height, longSide, tint);
    skip_ = skip_ || skip;
    return nullptr;
}

Planner::~Planner() {
    for (auto* m : {&pictures_, &exact_, &texts_, &turned_})
        for (auto& [k, s] : *m)
            if (s.surface) SDL_FreeSurface(s.surface);
    if (placeholder_.surface) SDL_FreeSurface(placeholder_.surface);
}

const Source* Planner::Keep(std::unordered_map<std::string, Source>& cache, const std::string& key, SDL_Surface* s,
                            const std::string& art) {
    ++cacheGeneration_;
    Source& src = cache[key];
    src.art = std::hash<std::string>{}(art);
    if (src.surface) SDL_FreeSurface(src.surface);
    if (lettingGo_ && src.serial) dropped_.push_back(src.serial);  // its old raster's texture goes too
    src.surface = s;
    src.width = s ? s->w : 0;
    src.height = s ? s->h : 0;
    src.opaqueInset = s && s->format->format == SDL_PIXELFORMAT_ARGB8888 ? OpaqueInset(s) : -1;
    src.serial = nextSerial_++;
    src.lastUsed = frame_;
    return s ? &src : nullptr;
}

const Source* Planner::Placeholder() {
    if (placeholder_.surface) return &placeholder_;
    // A magenta and dark grey checker, 8 × 8 cells of 8 px: impossible to mistake for art.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    const Uint32 magenta = SDL_MapRGBA(s->format, 255, 0, 255, 255), dark = SDL_MapRGBA(s->format, 40, 40, 40, 255);
    for (int y = 0; y < 64; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < 64; ++x) row[x] = ((x / 8 + y / 8) % 2) ? dark : magenta;
    }
    placeholder_.surface = s;
    placeholder_.width = placeholder_.height = 64;
    placeholder_.serial = nextSerial_++;
    placeholder_.nearest = true;
    return &placeholder_;
}

const Source* Planner::PictureFor(const DrawItem& item) {
    ImageStore& store = ImageStore::Get();
    const Picture& p = store.Find(item.texture);
    if (p.kind == Picture::Missing || p.kind == Picture::Broken) return Placeholder();
    std::string& key = pictureKey_;
    key.assign(item.texture);
    int side = 0;
    if (p.kind == Picture::Svg) {
        // The raster's longer side for the size on screen, in the art's aspect.
        const float sx = static_cast<float>(item.pixelWidth) / static_cast<float>(std::max(1, p.natural.width));
        const float sy = static_cast<float>(item.pixelHeight) / static_cast<float>(std::max(1, p.natural.height));
        const float need = std::max(sx, sy) * static_cast<float>(std::max(p.natural.width, p.natural.height));
        side = RasterBucket(static_cast<int>(std::ceil(need)));
        key += '@';
        AppendNumber(key, side);
    }
    auto it = pictures_.find(key);
    if (it != pictures_.end() && versions_[key] == p.version) {
        it->second.lastUsed = frame_;
        return it->second.ok() ? &it->second : Placeholder();
    }
    if (jobs_ && p.kind == Picture::Svg && !item.texture.starts_with("mem:")) {
        // A sprite growing into the next raster size is drawn from the size it had meanwhile.
        Source* before = nullptr;
        if (auto last = lastPicture_.find(item.texture); last != lastPicture_.end())
            if (auto had = pictures_.find(last->second); had != pictures_.end() && had->second.ok())
                before = &had->second;
        const Source* made = Behind(pictures_, key, p, side, {255, 255, 255, 255}, item.texture, !before);
        if (!made) {
            if (before) before->lastUsed = frame_;
            return before;
        }
        versions_[key] = p.version;
        rasterised_.insert(item.texture);
        lastPicture_[item.texture] = key;
        return made->ok() ? made : Placeholder();
    }
    versions_[key] = p.version;
    rasterised_.insert(item.texture);
    SDL_Surface* s =
        p.kind == Picture::Svg ? store.Rasterise(p, side) : (p.surface ? SDL_DuplicateSurface(p.surface) : nullptr);
    // A runtime picture replaced under its key is another picture: the window draws it again.
    const std::string art = p.version ? item.texture + "@" + std::to_string(p.version) : item.texture;
    const Source* src = Keep(pictures_, key, s, art);  // a failure is remembered, not retried every frame
    if (!src) {
        LogWarning("cannot make a picture of " + item.texture + ": " + SDL_GetError());
        return Placeholder();
    }
    return src;
}

const Source* Planner::ExactRaster(const DrawItem& item, int width, int height, SDL_Color tint) {
    const std::string& key = ExactKey(exactKey_, item.texture, width, height, tint);
    // What the raster is made of: the art and its tint (the key after its size).
    auto tinted = [&] { return item.texture + key.substr(key.find('*', item.texture.size())); };
    if (auto it = exact_.find(key); it != exact_.end()) {
        it->second.lastUsed = frame_;
        return it->second.ok() ? &it->second : nullptr;
    }
    const bool behind = jobs_ && !item.texture.starts_with("mem:");
    if (behind) {
        // A turning sprite's box measures a pixel more or less from frame to frame: a raster a
        // pixel off is drawn at its own size anyway, so it is not made again for that.
        for (int dw = -1; dw <= 1; ++dw)
            for (int dh = -1; dh <= 1; ++dh)
                if (auto it = exact_.find(ExactKey(nearKey_, item.texture, width + dw, height + dh, tint));
                    it != exact_.end() && it->second.ok()) {
                    it->second.lastUsed = frame_;
                    return &it->second;
                }
        if (jobs_->Asked(key)) {
            const Picture& p = ImageStore::Get().Find(item.texture);
            return Behind(exact_, key, p, p.natural.width >= p.natural.height ? width : height, tint, tinted(),
                          firstAsked_.count(key) != 0);
        }
    }
    // Only a size and tint that hold still: a sprite whose scale or colour is being tweened
    // keeps the standard rasters instead of making a new one every frame.
    // Art seen for the first time is made at the size it is drawn at once: most art holds
    // still, and a standard raster made first would only stand beside it in memory.
    const bool firstSight = rasterised_.insert(item.texture).second;
    Asked& asked = asked_[key];
    asked.run = asked.frame == frame_ - 1 ? asked.run + 1 : 1;
    asked.frame = frame_;
    if (asked.run < steadyFrames_ && !firstSight) return nullptr;
    asked_.erase(key);
    ImageStore& store = ImageStore::Get();
    const Picture& p = store.Find(item.texture);
    const bool wide = p.natural.width >= p.natural.height;
    if (behind) {
        // Art met for the first time has nothing else to be drawn with meanwhile; a size it
        // came to hold later is drawn from its standard raster until the exact one is made.
        if (firstSight) firstAsked_.insert(key);
        return Behind(exact_, key, p, wide ? width : height, tint, tinted(), firstSight);
    }
    // The tint baked in, as the renderer's colour modulation would give it.
    SDL_Surface* s = RasteriseSvg(p.svg, wide, wide ? width : height, tint);
    return Keep(exact_, key, s, tinted());
}

const Source* Planner::TurnedRaster(const DrawItem& item, float width, float height, double degrees, bool mirrored) {
    if (!jobs_ || item.texture.starts_with("mem:")) return nullptr;
    const Picture& p = ImageStore::Get().Find(item.texture);
    if (p.kind != Picture::Svg) return nullptr;
    // A pixel more or less of size, and a turn that moves the corners by at most half a pixel,
    // look alike: so a wing's beat needs a few dozen rasters, not one for every frame.
    const int w = std::max(2, 2 * static_cast<int>(std::lround(width / 2)));
    const int h = std::max(2, 2 * static_cast<int>(std::lround(height / 2)));
    const double step = 0.5 / (std::hypot(w, h) / 2) * 180 / M_PI;  // degrees
    const long turn = std::lround(degrees / step);
    std::string& key = turnedKey_;  // art "~" width "x" height "@" turn step, "m" when mirrored
    key.assign(item.texture);
    key += '~';
    AppendNumber(key, w);
    key += 'x';
    AppendNumber(key, h);
    const size_t shapeAt = key.size();
    key += '@';
    AppendNumber(key, turn);
    if (mirrored) key += 'm';
    if (auto it = turned_.find(key); it != turned_.end()) {
        it->second.lastUsed = frame_;
        return it->second.ok() ? &it->second : nullptr;
    }
    if (SDL_Surface* made = nullptr; jobs_->Take(key, made)) {
        behindAsked_.erase(key);
        turning_.erase(key);
        if (!made) LogWarning("cannot make a turned picture of " + item.texture + ": " + SDL_GetError());
        return Keep(turned_, key, made, item.texture + key.substr(shapeAt));
    }
    if (jobs_->Asked(key)) {
        behindAsked_[key] = frame_;
        return nullptr;
    }
    // A turn seen once (a sprite turning on and on) is not worth a raster of its own.
    TurnAsked& asked = turnAsked_[key];
    if (asked.frame != frame_) {
        asked.frame = frame_;
        ++asked.frames;
    }
    if (asked.frames < 2) return nullptr;
    const double a = static_cast<double>(turn) * step * M_PI / 180;
    const size_t bytes = 4 * static_cast<size_t>(std::ceil(std::abs(w * std::cos(a)) + std::abs(h * std::sin(a))) + 2) *
                         static_cast<size_t>(std::ceil(std::abs(w * std::sin(a)) + std::abs(h * std::cos(a))) + 2);
    size_t held = bytes;
    for (const auto& [k, source] : turned_) held += 4 * static_cast<size_t>(source.width) * source.height;
    for (const auto& [k, b] : turning_) held += b;
    if (held > kMostTurnedBytes) return nullptr;  // drawn turned by SDL, as before
    turnAsked_.erase(key);
    turning_[key] = bytes;
    behindAsked_[key] = frame_;
    // Rasterised at the size the picture has before it is squashed, then squashed and turned.
    const float natW = static_cast<float>(std::max(1, p.natural.width)),
                natH = static_cast<float>(std::max(1, p.natural.height));
    const float scale = std::max(static_cast<float>(w) / natW, static_cast<float>(h) / natH);
    const bool wide = p.natural.width >= p.natural.height;
    const int longSide = static_cast<int>(std::ceil(scale * std::max(natW, natH)));
    // A wing's shapes are squashed along its width: most start from the one raster of its full
    // height, made once and shared by the jobs rather than rasterised again for each.
    std::string plainKey = item.texture + "@" + std::to_string(longSide);
    jobs_->Ask(key, [plains = plains_, plainKey = std::move(plainKey), svg = p.svg, wide, longSide, w, h,
                     degrees = static_cast<double>(turn) * step, mirrored] {
        std::shared_ptr<SDL_Surface> plain;
        {
            const std::lock_guard<std::mutex> lock(plains->mutex);
            if (auto it = plains->byKey.find(plainKey); it != plains->byKey.end()) plain = it->second;
        }
        if (!plain) {
            SDL_Surface* made = RasteriseSvg(svg, wide, longSide, {255, 255, 255, 255});
            if (!made) return static_cast<SDL_Surface*>(nullptr);
            plain.reset(made, SDL_FreeSurface);
            const std::lock_guard<std::mutex> lock(plains->mutex);
            if (plains->byKey.size() >= kMostPlainRasters) plains->byKey.clear();
            plains->byKey.emplace(plainKey, plain);
        }
        return Turned(plain.get(), w, h, degrees, mirrored);
    });
    return nullptr;
}

const Source* Planner::TextFor(const DrawItem& item) {
    const Color& c = item.vertices.front().color;
    const SDL_Color rgb{Channel(c.r), Channel(c.g), Channel(c.b), 255};
    const Color& o = item.outlineColor;
    const SDL_Color ring{Channel(o.r), Channel(o.g), Channel(o.b), Channel(o.a)};
    std::string key = std::to_string(item.fontPx) + (item.bold ? "/b/" : "/r/") + std::to_string(rgb.r) + "," +
                      std::to_string(rgb.g) + "," + std::to_string(rgb.b) + "/" + item.text;
    if (item.outlinePx > 0)
        key = std::to_string(item.outlinePx) + "o" + std::to_string(ring.r) + "," + std::to_string(ring.g) + "," +
              std::to_string(ring.b) + "," + std::to_string(ring.a) + "/" + key;
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.lastUsed = frame_;
        return it->second.ok() ? &it->second : nullptr;
    }
    SDL_Surface* s = nullptr;
    if (TTF_Font* font = FontFor(item.fontPx, item.bold)) {
        s = TTF_RenderUTF8_Blended(font, item.text.c_str(), rgb);
        if (s && s->format->format != SDL_PIXELFORMAT_ARGB8888) {
            SDL_Surface* c2 = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(s);
            s = c2;
        }
        if (s && item.outlinePx > 0) {
            SDL_Surface* both = Outlined(s, item.outlinePx, ring);
            SDL_FreeSurface(s);
            s = both;
        }
    }
    return Keep(texts_, key, s, key);
}

void Planner::Drop(Source& source) {
    ++cacheGeneration_;
    if (source.surface) SDL_FreeSurface(source.surface);
    source.surface = nullptr;
    if (lettingGo_) dropped_.push_back(source.serial);
}

void Planner::ReleasePixels(const std::vector<uint64_t>& uploaded) {
    if (!lettingGo_ || uploaded.empty()) return;
    const std::unordered_set<uint64_t> made(uploaded.begin(), uploaded.end());
    for (auto* m : {&pictures_, &exact_, &texts_, &turned_})
        for (auto& [key, source] : *m)
            if (source.surface && !source.keepPixels && made.count(source.serial)) {
                SDL_FreeSurface(source.surface);
                source.surface = nullptr;
            }
}

void Planner::DropOlderThan(std::unordered_map<std::string, Source>& cache, long frames) {
    for (auto it = cache.begin(); it != cache.end();) {
        if (frame_ - it->second.lastUsed > frames) {
            Drop(it->second);
            if (&cache == &pictures_) versions_.erase(it->first);
            it = cache.erase(it);
        } else {
            ++it;
        }
    }
}

void Planner::Sweep() {
    DropOlderThan(texts_, kLifetime);
    DropOlderThan(exact_, kExactLifetime);
    std::erase_if(asked_, [this](const auto& a) { return frame_ - a.second.frame > 2; });
    // Rasters asked for behind the loop that nothing wants any more (a size a sprite passed
    // through, a level left before its art was ready).
    std::erase_if(behindAsked_, [this](const auto& a) {
        if (frame_ - a.second <= 2) return false;
        jobs_->Forget(a.first);
        firstAsked_.erase(a.first);
        turning_.erase(a.first);
        return true;
    });
    // A beat's shapes come back at random phases of the frames: a rare one kept for seconds is
    // not made again and again (the cap holds their bytes down).
    DropOlderThan(turned_, kPictureLifetime);
    std::erase_if(turnAsked_, [this](const auto& a) { return frame_ - a.second.frame > kLifetime; });
    // The art's rasters at the standard sizes stay while they are drawn, and a good while
    // after (a carousel that turns back finds them), but not for the whole run: the pictures
    // of levels far behind would otherwise stay in memory for ever.
    DropOlderThan(pictures_, kPictureLifetime);
}

void Planner::DropUnused() {
    for (auto* m : {&pictures_, &exact_, &texts_, &turned_}) DropOlderThan(*m, 0);
    DropPlainRasters();
}

void Planner::DropPlainRasters() {
    const std::lock_guard<std::mutex> lock(plains_->mutex);
    plains_->byKey.clear();
}

void Planner::DropAll() {
    for (auto* m : {&pictures_, &exact_, &texts_}) DropOlderThan(*m, -1);
    DropPlainRasters();
    // Met as for the first time: each gets its exact raster at once again.
    rasterised_.clear();
    asked_.clear();
}

bool Planner::PlanCopy(const DrawItem& item, const SDL_Vertex* v, const Source*& source, FramePlan& plan) {
    if (!SameColor(v[0].color, v[1].color) || !SameColor(v[0].color, v[2].color) || !SameColor(v[0].color, v[3].color))
        return false;
    const float ex = v[1].position.x - v[0].position.x, ey = v[1].position.y - v[0].position.y;  // along the art's x
    const float fx = v[3].position.x - v[0].position.x, fy = v[3].position.y - v[0].position.y;  // along its y
    const float w = std::hypot(ex, ey), h = std::hypot(fx, fy);
    if (w < 0.5f || h < 0.5f) {
        // Seen edge-on (a wing mid-flap): nothing to draw, but an empty draw in its place keeps
        // the plan's shape, so the next frame is compared draw by draw and only the region
        // around it is drawn again, not the whole screen.
        PlannedDraw d;
        d.mode = PlannedDraw::Copy;
        d.rect = {static_cast<int>(std::lround(v[0].position.x)), static_cast<int>(std::lround(v[0].position.y)), 0, 0};
        d.left = d.right = v[0].position.x;
        d.top = d.bottom = v[0].position.y;
        for (int i = 1; i < 4; ++i) {
            d.left = std::min(d.left, v[i].position.x);
            d.right = std::max(d.right, v[i].position.x);
            d.top = std::min(d.top, v[i].position.y);
            d.bottom = std::max(d.bottom, v[i].position.y);
        }
        d.left -= 1, d.top -= 1, d.right += 1, d.bottom += 1;
        plan.draws.push_back(d);
        Settled();
        return true;
    }
    if (std::abs(ex * fx + ey * fy) > 1e-3f * w * h) return false;  // sheared: triangles
    if (std::abs(v[2].position.x - (v[1].position.x + fx)) > 0.05f ||
        std::abs(v[2].position.y - (v[1].position.y + fy)) > 0.05f)
        return false;
    const bool mirrored = ex * fy - ey * fx < 0;
    const bool upright = !mirrored && std::abs(ey) < 1e-3f && std::abs(fx) < 1e-3f && ex > 0;

    PlannedDraw d;
    d.source = source;
    d.mod = v[0].color;
    float top = v[0].position.y, bottom = top, left = v[0].position.x, right = left;
    for (int i = 1; i < 4; ++i) {
        top = std::min(top, v[i].position.y);
        bottom = std::max(bottom, v[i].position.y);
        left = std::min(left, v[i].position.x);
        right = std::max(right, v[i].position.x);
    }
    d.top = top - 1;
    d.bottom = bottom + 1;
    d.left = left - 1;
    d.right = right + 1;
    // An SVG at a steady size and tint gets a raster of exactly that size with the tint baked
    // in: copied unscaled and unmodulated, the software renderer's fastest way.
    const int iw = static_cast<int>(std::lround(w)), ih = static_cast<int>(std::lround(h));
    if (item.fontPx == 0 && ImageStore::Get().Find(item.texture).kind == Picture::Svg)
        if (const Source* exact = ExactRaster(item, iw, ih, d.mod))
            if (std::abs(exact->width - iw) <= 1 && std::abs(exact->height - ih) <= 1) {
                d.source = exact;
                d.mod = {255, 255, 255, 255};
            }
    if (skip_) return true;  // its raster is being made: left out
    // Its own raster for good: an exact one, a text run, a PNG (an SVG drawn from its standard
    // raster is still asking for an exact or turned one, frame by frame).
    const bool settled =
        d.source != nullptr || item.fontPx > 0 || ImageStore::Get().Find(item.texture).kind != Picture::Svg;
    if (!d.source) d.source = source = PictureFor(item);  // no exact raster: the standard one
    if (skip_) return true;
    if (!d.source) return false;
    const int sw = d.source->width, sh = d.source->height;
    const bool sized = std::abs(sw - iw) <= 1 && std::abs(sh - ih) <= 1;  // no scaling needed
    if (upright) {
        d.mode = PlannedDraw::Copy;
        if (sized) {
            d.rect = {static_cast<int>(std::lround(v[0].position.x)), static_cast<int>(std::lround(v[0].position.y)),
                      sw, sh};
        } else {
            // Scaled (a sprite growing between two exact rasters): SDL stretches a copy many
            // times faster than it fills the same rectangle as textured triangles.
            const int x0 = static_cast<int>(std::lround(left)), y0 = static_cast<int>(std::lround(top));
            d.rect = {x0, y0, std::max(1, static_cast<int>(std::lround(right)) - x0),
                      std::max(1, static_cast<int>(std::lround(bottom)) - y0)};
        }
    } else {
        // Turned or mirrored: the rectangle turned about its centre (clockwise on the screen);
        // a mirrored one is flipped first, so its x axis runs the other way.
        d.mode = PlannedDraw::CopyEx;
        const float angle = mirrored ? std::atan2(-ey, -ex) : std::atan2(ey, ex);
        const float cx = (v[0].position.x + v[2].position.x) / 2, cy = (v[0].position.y + v[2].position.y) / 2;
        // Whole pixels: SDL truncates the rectangle, which a band above would do otherwise.
        const float dw = sized ? static_cast<float>(sw) : std::round(w),
                    dh = sized ? static_cast<float>(sh) : std::round(h);
        d.frect = {std::round(cx - dw / 2), std::round(cy - dh / 2), dw, dh};
        d.angle = angle * 180.0 / M_PI;
        d.flip = mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
        if (item.fontPx == 0)
            if (const Source* t = TurnedRaster(item, w, h, d.angle, mirrored)) {
                // Already turned: copied as it is, its middle where the quad's is.
                d.mode = PlannedDraw::Copy;
                d.source = t;
                d.mod = v[0].color;
                d.rect = {static_cast<int>(std::lround(cx - static_cast<float>(t->width) / 2)),
                          static_cast<int>(std::lround(cy - static_cast<float>(t->height) / 2)), t->width, t->height};
                d.left = std::min(d.left, static_cast<float>(d.rect.x) - 1);
                d.top = std::min(d.top, static_cast<float>(d.rect.y) - 1);
                d.right = std::max(d.right, static_cast<float>(d.rect.x + d.rect.w) + 1);
                d.bottom = std::max(d.bottom, static_cast<float>(d.rect.y + d.rect.h) + 1);
                plan.draws.push_back(d);
                Settled();
                return true;
            }
        // A wing beating about its hinge is drawn from its whole raster down to a sliver: the
        // nearest pixel would fringe its edges, so a turn that far off its raster's size is
        // sampled smoothly (a breathing sun's few per cent stay on the quick nearest path).
        d.smooth = std::abs(dw - static_cast<float>(sw)) > 0.1f * static_cast<float>(sw) ||
                   std::abs(dh - static_cast<float>(sh)) > 0.1f * static_cast<float>(sh);
        // The window's target turns those itself, from the pixels (Target::TurnSmoothTurns).
        if (d.smooth && jobs_ && software_) d.source->keepPixels = true;
    }
    plan.draws.push_back(d);
    // A turned SVG is still asking for its turned raster; an upright one has what it keeps.
    if (settled && (d.mode == PlannedDraw::Copy || item.fontPx > 0 || !jobs_ ||
                    ImageStore::Get().Find(item.texture).kind != Picture::Svg))
        Settled();
    return true;
}

void Planner::Build(World& world, FramePlan& plan) {
    ++frame_;
    // Pictures from outside decoded behind: a screenshot waits for them, the window takes up
    // those that are ready and keeps looking while any is not (see waiting()).
    ImageStore::Get().Collect(!jobs_);
    if (frame_ % 60 == 0) Sweep();
    CollectDrawList(world, list_);
    listChanged_ = !SameItems(list_.items(), previousItems_);
    plan.vertices.clear();
    plan.indices.clear();
    plan.items = static_cast<int>(list_.items().size());
    waiting_ = ImageStore::Get().decoding() > 0;

    const Camera* cam = world.mainCamera();
    const Color bg = cam ? cam->background : Color{0, 0, 0, 1};
    plan.clear = {Channel(bg.r), Channel(bg.g), Channel(bg.b), 255};
    std::swap(lastDraws_, plan.draws);
    plan.draws.clear();

    // World units → screen pixels through the orthographic camera.
    const float W = static_cast<float>(world.screen().width), H = static_cast<float>(world.screen().height);
    Vec2 camPos{0, 0};
    float viewW = 1, viewH = 1;
    if (cam) {
        camPos = Vec2(cam->transform().position());
        viewW = cam->viewWidth();
        viewH = cam->viewHeight();
    }

    // Items drawn exactly as in the last frame take over its draws, when nothing they depend
    // on has changed since: most of a frame, where one thing moves.
    const uint64_t store = ImageStore::Get().generation();
    const float view[6] = {camPos.x, camPos.y, viewW, viewH, W, H};
    const bool takeOver = software_ && plannedGeneration_ == cacheGeneration_ && storeGeneration_ == store &&
                          std::equal(view, view + 6, lastView_);
    std::copy(view, view + 6, lastView_);
    storeGeneration_ = store;
    std::vector<int>& drawOf = drawOfNext_;  // kept between frames, so the plan allocates nothing
    drawOf.assign(list_.items().size(), -1);
    takenOver_ = 0;
    for (size_t i = 0; i < list_.items().size(); ++i) {
        const DrawItem& item = list_.items()[i];
        if (takeOver && i < drawOf_.size() && drawOf_[i] >= 0 && SameItems(item, previousItems_[i])) {
            const PlannedDraw& d = lastDraws_[static_cast<size_t>(drawOf_[i])];
            if (d.source) d.source->lastUsed = frame_;
            drawOf[i] = static_cast<int>(plan.draws.size());
            plan.draws.push_back(d);
            ++takenOver_;
            continue;
        }
        if (item.layer == 0 && !cam) continue;
        if (item.vertices.empty()) continue;
        const Source* source = nullptr;
        skip_ = false;
        settled_ = false;
        if (item.fontPx > 0) {
            source = TextFor(item);
            if (!source) continue;
        } else if (!item.texture.empty()) {
            // An SVG quad on the software renderer is first offered its exact raster (PlanCopy),
            // so that art drawn still from its first frame on never gets a standard one too.
            const bool exactFirst =
                software_ && IsQuad(item) && ImageStore::Get().Find(item.texture).kind == Picture::Svg;
            if (!exactFirst) source = PictureFor(item);
            if (skip_) {
                waiting_ = true;
                continue;
            }
        }
        converted_.clear();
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
            converted_.push_back(sv);
        }
        const bool lazy = !source && item.fontPx == 0 && !item.texture.empty();
        const size_t before = plan.draws.size();
        if (software_ && (source || lazy) && IsQuad(item) && PlanCopy(item, converted_.data(), source, plan)) {
            waiting_ = waiting_ || skip_;
            if (settled_ && !skip_ && plan.draws.size() == before + 1) drawOf[i] = static_cast<int>(before);
            continue;
        }
        if (lazy && !source) source = PictureFor(item);
        if (skip_) {
            waiting_ = true;
            continue;
        }
        if (software_) {
            // The software renderer places triangle corners on a half-pixel grid by truncation;
            // rounding down here first makes that grid the same for every band.
            for (SDL_Vertex& v : converted_) {
                v.position.x = std::floor(v.position.x * 2) / 2;
                v.position.y = std::floor(v.position.y * 2) / 2;
            }
        }

        // Triangles, joined to the previous batch when it uses the same picture.
        float top = converted_[0].position.y, bottom = top, left = converted_[0].position.x, right = left;
        for (const SDL_Vertex& v : converted_) {
            top = std::min(top, v.position.y);
            bottom = std::max(bottom, v.position.y);
            left = std::min(left, v.position.x);
            right = std::max(right, v.position.x);
        }
        if (plan.draws.empty() || plan.draws.back().mode != PlannedDraw::Geometry ||
            plan.draws.back().source != source) {
            PlannedDraw d;
            d.source = source;
            d.firstVertex = static_cast<int>(plan.vertices.size());
            d.firstIndex = static_cast<int>(plan.indices.size());
            d.top = top - 1;
            d.bottom = bottom + 1;
            d.left = left - 1;
            d.right = right + 1;
            plan.draws.push_back(d);
        }
        PlannedDraw& d = plan.draws.back();
        const int base = static_cast<int>(plan.vertices.size()) - d.firstVertex;
        plan.vertices.insert(plan.vertices.end(), converted_.begin(), converted_.end());
        for (int i : item.indices) plan.indices.push_back(base + i);
        d.vertexCount += static_cast<int>(converted_.size());
        d.indexCount += static_cast<int>(item.indices.size());
        d.top = std::min(d.top, top - 1);
        d.bottom = std::max(d.bottom, bottom + 1);
        d.left = std::min(d.left, left - 1);
        d.right = std::max(d.right, right + 1);
    }
    // The old scene is gone once the new one is built (its fade out is over), and the new
    // one's first frame names every raster it draws: keeping the rest for the usual while
    // would hold two scenes' art at once, just when the new one's is being made.
    // Kept to compare the next frame's with; the list collected then starts afresh anyway, so
    // the two trade places rather than the items being copied.
    if (listChanged_) std::swap(previousItems_, list_.items());
    drawOf_.swap(drawOf);
    plannedGeneration_ = cacheGeneration_;
    const long loads = world.scenes().loads();
    newScene_ = loads != sceneLoads_;
    if (newScene_) {
        sceneLoads_ = loads;
        DropUnused();
    }
}

// --- a target ---

Target::~Target() {
    for (auto& [serial, t] : textures_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    if (turnedTexture_) SDL_DestroyTexture(turnedTexture_);
}

SDL_Rect Target::ClipOf(const SDL_Rect* damage, int height) const {
    if (damage) return *damage;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {0, 0, w, height};
}

bool Target::DrawTurned(const PlannedDraw& d, const SDL_FRect& drawn, const SDL_Rect& clip, float dy) {
    // Only where the turned rectangle can reach, and only what is drawn this time.
    const int x0 = std::max(clip.x, static_cast<int>(std::floor(d.left))),
              x1 = std::min(clip.x + clip.w, static_cast<int>(std::ceil(d.right)));
    const int y0 = std::max(clip.y, static_cast<int>(std::floor(d.top - dy))),
              y1 = std::min(clip.y + clip.h, static_cast<int>(std::ceil(d.bottom - dy)));
    if (x1 <= x0 || y1 <= y0) return true;
    const SDL_Rect region{x0, y0, x1 - x0, y1 - y0};
    if (!turnedTexture_ || turnedW_ < region.w || turnedH_ < region.h) {
        if (turnedTexture_) SDL_DestroyTexture(turnedTexture_);
        turnedW_ = std::max(turnedW_, region.w);
        turnedH_ = std::max(turnedH_, region.h);
        turnedTexture_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, turnedW_, turnedH_);
        if (!turnedTexture_) {
            turnedW_ = turnedH_ = 0;
            return false;
        }
        SDL_SetTextureBlendMode(turnedTexture_, SDL_BLENDMODE_BLEND);
    }
    turnedPixels_.resize(static_cast<size_t>(region.w) * region.h);
    TurnInto(d.source->surface, drawn, d.angle, d.flip == SDL_FLIP_HORIZONTAL, region, turnedPixels_.data());
    // SDL carries out the copies queued with this texture before its pixels change.
    const SDL_Rect part{0, 0, region.w, region.h};
    SDL_UpdateTexture(turnedTexture_, &part, turnedPixels_.data(), region.w * 4);
    SDL_SetTextureColorMod(turnedTexture_, d.mod.r, d.mod.g, d.mod.b);
    SDL_SetTextureAlphaMod(turnedTexture_, d.mod.a);
    SDL_RenderCopy(renderer_, turnedTexture_, &part, &region);
    turnedLastUsed_ = frame_;
    ++turnedItself_;
    return true;
}

SDL_Texture* Target::TextureFor(const Source& source) {
    auto it = textures_.find(source.serial);
    if (it != textures_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    // Made by copying the pixels, which only reads the source: targets on other threads may
    // be making their own textures from it at the same moment.
    SDL_Surface* s = source.surface;
    if (!s) return nullptr;  // its pixels went with a texture this target no longer has
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, s->w, s->h);
    if (t) {
        SDL_UpdateTexture(t, nullptr, s->pixels, s->pitch);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, source.nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        if (!ageOut_) made_.push_back(source.serial);
    }
    textures_[source.serial] = {t, frame_};
    ++texturesMade_;
    return t;
}

void Target::ForgetAll() {
    for (auto& [serial, t] : textures_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    textures_.clear();
    ReleaseTurned();
}

void Target::ReleaseTurned() {
    if (turnedTexture_) SDL_DestroyTexture(turnedTexture_);
    turnedTexture_ = nullptr;
    turnedW_ = turnedH_ = 0;
    turnedPixels_ = {};
}

void Target::Forget(const std::vector<uint64_t>& serials) {
    for (uint64_t serial : serials)
        if (auto it = textures_.find(serial); it != textures_.end()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            textures_.erase(it);
        }
}

void Target::CopyPicture(SDL_Texture* tex, const PlannedDraw& d, const SDL_Rect& r) {
    // An opaque picture (a background) is copied without blending: the same pixels, and
    // several times faster on the software renderer. One with a soft rim has the rim blended
    // as four strips around the opaque middle. Only at its own size: a stretched picture's
    // rim does not land on whole pixels.
    const int inset = d.source ? d.source->opaqueInset : -1;
    const int w = d.source ? d.source->width : 0, h = d.source ? d.source->height : 0;
    if (inset < 0 || d.mod.a != 255 || (inset > 0 && (r.w != w || r.h != h))) {
        SDL_RenderCopy(renderer_, tex, nullptr, &r);
        return;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    const SDL_Rect middle{inset, inset, w - 2 * inset, h - 2 * inset};
    if (inset == 0) {
        SDL_RenderCopy(renderer_, tex, nullptr, &r);
    } else {
        const SDL_Rect to{r.x + inset, r.y + inset, middle.w, middle.h};
        SDL_RenderCopy(renderer_, tex, &middle, &to);
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    if (inset == 0) return;
    const SDL_Rect rims[4] = {{0, 0, w, inset},
                              {0, h - inset, w, inset},
                              {0, inset, inset, h - 2 * inset},
                              {w - inset, inset, inset, h - 2 * inset}};
    for (const SDL_Rect& rim : rims) {
        const SDL_Rect to{r.x + rim.x, r.y + rim.y, rim.w, rim.h};
        SDL_RenderCopy(renderer_, tex, &rim, &to);
    }
}

void Target::Execute(const FramePlan& plan, int top, int height, const SDL_Rect* damage) {
    ++frame_;
    if (ageOut_ && frame_ % 60 == 0)
        std::erase_if(textures_, [this](auto& e) {
            if (frame_ - e.second.lastUsed <= kLifetime) return false;
            if (e.second.texture) SDL_DestroyTexture(e.second.texture);
            return true;
        });
    // What DrawTurned made room for goes once nothing has been turned for a while: a big turn
    // once (a whole picture of the screen) must not keep its pixels for good.
    if (turnedTexture_ && frame_ - turnedLastUsed_ > kLifetime) ReleaseTurned();
    batches_ = copies_ = turnedItself_ = 0;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, plan.clear.r, plan.clear.g, plan.clear.b, 255);
    if (damage) {
        // Only the damaged rectangle is drawn again; the rest of the output keeps the last frame.
        SDL_RenderSetClipRect(renderer_, damage);
        SDL_RenderFillRect(renderer_, damage);
    } else {
        SDL_RenderClear(renderer_);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    const float dy = static_cast<float>(top), end = static_cast<float>(top + height);
    for (const PlannedDraw& d : plan.draws) {
        if (d.bottom < dy || d.top > end) continue;  // outside this target's rows
        if (damage && (d.bottom < static_cast<float>(damage->y) || d.top > static_cast<float>(damage->y + damage->h) ||
                       d.right < static_cast<float>(damage->x) || d.left > static_cast<float>(damage->x + damage->w))) {
            // Still on screen: its texture is in use, though not drawn this time.
            if (d.source)
                if (auto it = textures_.find(d.source->serial); it != textures_.end()) it->second.lastUsed = frame_;
            continue;
        }
        if (d.mode == PlannedDraw::Copy && (d.rect.w <= 0 || d.rect.h <= 0)) continue;  // edge-on: nothing
        SDL_Texture* tex = d.source ? TextureFor(*d.source) : nullptr;
        if (d.source && !tex) continue;
        if (d.mode == PlannedDraw::Geometry) {
            const SDL_Vertex* v = plan.vertices.data() + d.firstVertex;
            if (top != 0) {
                shifted_.assign(v, v + d.vertexCount);
                for (auto& sv : shifted_) sv.position.y -= dy;
                v = shifted_.data();
            }
            SDL_RenderGeometry(renderer_, tex, v, d.vertexCount, plan.indices.data() + d.firstIndex, d.indexCount);
            ++batches_;
            continue;
        }
        SDL_SetTextureColorMod(tex, d.mod.r, d.mod.g, d.mod.b);
        SDL_SetTextureAlphaMod(tex, d.mod.a);
        if (d.mode == PlannedDraw::Copy) {
            SDL_Rect r = d.rect;
            r.y -= top;
            CopyPicture(tex, d, r);
        } else if (!(turnsItself_ && d.smooth && d.source && d.source->surface &&
                     d.source->surface->format->format == SDL_PIXELFORMAT_ARGB8888 &&
                     DrawTurned(d, {d.frect.x, d.frect.y - dy, d.frect.w, d.frect.h}, ClipOf(damage, height), dy))) {
            // A smooth turn in software costs four times a nearest one; the rasters are made
            // near the drawn size, so nearest looks the same at a child's distance, unless the
            // turn is drawn well off that size (PlannedDraw::smooth).
            SDL_ScaleMode mode = SDL_ScaleModeLinear;
            SDL_GetTextureScaleMode(tex, &mode);
            SDL_SetTextureScaleMode(tex, d.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
            SDL_FRect r = d.frect;
            r.y -= dy;
            SDL_RenderCopyExF(renderer_, tex, nullptr, &r, d.angle, nullptr, d.flip);
            SDL_SetTextureScaleMode(tex, mode);
        }
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        ++copies_;
    }
    if (damage) SDL_RenderSetClipRect(renderer_, nullptr);
}

// --- the window's renderer ---

namespace {
bool IsSoftware(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}
}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, bool behind)
    : planner_(IsSoftware(renderer), kWindowSteadyFrames, behind),
      target_(renderer),
      renderer_(renderer),
      software_(IsSoftware(renderer)) {
    // One target: each raster lives on in its texture alone.
    planner_.LetPixelsGo();
    target_.KeepUntilForgotten();
    if (behind && software_) target_.TurnSmoothTurns();
}

Renderer::~Renderer() {
    if (frameTexture_) SDL_DestroyTexture(frameTexture_);
}

bool Renderer::UseFrameTexture() {
    SDL_RendererInfo info{};
    frameTextureOn_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0 &&
                      SDL_RenderTargetSupported(renderer_);
    frameTextureLost_ = true;
    return frameTextureOn_;
}

void Renderer::DeviceReset() {
    planner_.DropAll();
    (void)planner_.TakeDropped();
    target_.ForgetAll();
    if (frameTexture_) SDL_DestroyTexture(frameTexture_);
    frameTexture_ = nullptr;
    frameTextureLost_ = true;
    drawn_.valid = previous_.valid = false;
}

void Renderer::Draw(World& world) {
    planner_.Build(world, plan_);
    Execute(true);
}

namespace {
// Whether draw i of two plans of the same shape differs by more than `tolerance` pixels (0: by
// anything at all). Pictures compare by serial (a new raster is a new picture), colours
// exactly: a channel is already one byte.
bool DrawDiffers(const FramePlan& a, uint64_t serialA, size_t artA, size_t i, const FramePlan& b, size_t j,
                 float tolerance) {
    auto near = [tolerance](float x, float y) { return std::abs(x - y) <= tolerance; };
    const PlannedDraw &p = a.draws[i], &q = b.draws[j];
    const bool samePicture =
        tolerance > 0 ? artA == (q.source ? q.source->art : 0) : serialA == (q.source ? q.source->serial : 0);
    // Triangles compare by their own vertices and indices (relative to the draw's first
    // vertex), wherever earlier draws put them in the plan's arrays.
    if (p.mode != q.mode || !samePicture || !SameColor(p.mod, q.mod) || p.vertexCount != q.vertexCount ||
        p.indexCount != q.indexCount)
        return true;
    if (p.mode == PlannedDraw::Copy)
        return !near(static_cast<float>(p.rect.x), static_cast<float>(q.rect.x)) ||
               !near(static_cast<float>(p.rect.y), static_cast<float>(q.rect.y)) ||
               !near(static_cast<float>(p.rect.w), static_cast<float>(q.rect.w)) ||
               !near(static_cast<float>(p.rect.h), static_cast<float>(q.rect.h));
    if (p.mode == PlannedDraw::CopyEx) {
        if (p.flip != q.flip || !near(p.frect.x, q.frect.x) || !near(p.frect.y, q.frect.y) ||
            !near(p.frect.w, q.frect.w) || !near(p.frect.h, q.frect.h))
            return true;
        // A turn shows where it moves the corners most: half the diagonal from the centre.
        const double radius = std::hypot(p.frect.w, p.frect.h) / 2;
        return std::abs(p.angle - q.angle) * M_PI / 180.0 * radius > tolerance;
    }
    for (int k = 0; k < p.indexCount; ++k)
        if (a.indices[p.firstIndex + k] != b.indices[q.firstIndex + k]) return true;
    for (int k = 0; k < p.vertexCount; ++k) {
        const SDL_Vertex &v = a.vertices[p.firstVertex + k], &w = b.vertices[q.firstVertex + k];
        if (!near(v.position.x, w.position.x) || !near(v.position.y, w.position.y) || !SameColor(v.color, w.color) ||
            std::abs(v.tex_coord.x - w.tex_coord.x) > 1e-5f || std::abs(v.tex_coord.y - w.tex_coord.y) > 1e-5f)
            return true;
    }
    return false;
}

struct Bounds {
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    void Add(const PlannedDraw& d) {
        left = std::min(left, d.left);
        top = std::min(top, d.top);
        right = std::max(right, d.right);
        bottom = std::max(bottom, d.bottom);
    }
    void Add(const Bounds& b) {
        left = std::min(left, b.left);
        top = std::min(top, b.top);
        right = std::max(right, b.right);
        bottom = std::max(bottom, b.bottom);
    }
    bool empty() const { return right < left; }
    bool Overlaps(const Bounds& b) const {
        return left <= b.right && b.left <= right && top <= b.bottom && b.top <= bottom;
    }
    double area() const { return empty() ? 0.0 : static_cast<double>(right - left) * (bottom - top); }
};

// Overlapping rectangles merged, until none overlap; then, while there are more than `most`,
// the pair whose merge adds least area. Each rectangle is drawn once, so overlaps would cost twice.
void Merge(std::vector<Bounds>& rects, size_t most) {
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < rects.size() && !merged; ++i)
            for (size_t j = i + 1; j < rects.size() && !merged; ++j)
                if (rects[i].Overlaps(rects[j])) {
                    rects[i].Add(rects[j]);
                    rects.erase(rects.begin() + static_cast<long>(j));
                    merged = true;
                }
        if (!merged && rects.size() > most) {
            size_t bi = 0, bj = 1;
            double best = 1e300;
            for (size_t i = 0; i < rects.size(); ++i)
                for (size_t j = i + 1; j < rects.size(); ++j) {
                    Bounds u = rects[i];
                    u.Add(rects[j]);
                    const double cost = u.area() - rects[i].area() - rects[j].area();
                    if (cost < best) best = cost, bi = i, bj = j;
                }
            rects[bi].Add(rects[bj]);
            rects.erase(rects.begin() + static_cast<long>(bj));
            merged = true;
        }
    }
}

// Whether draw i of `a` and draw j of `b` are the same thing drawn (one picture's art, one way),
// wherever it is: how two plans of different lengths are lined up.
bool SameThing(const FramePlan& a, size_t artA, size_t i, const FramePlan& b, size_t j) {
    const PlannedDraw &p = a.draws[i], &q = b.draws[j];
    return p.mode == q.mode && artA == (q.source ? q.source->art : 0) && p.vertexCount == q.vertexCount;
}

// How the plan `b` differs from the kept plan `a`: not at all, in the bounds given (the old and
// the new place of every draw that differs), or everywhere (another background colour). Plans
// of different lengths (a copy made or destroyed, a text shown) are lined up by their longest
// common start and end: the draws between, old and new, count as changed.
enum class Difference { None, Within, Everywhere };
Difference Compare(const FramePlan& a, const std::vector<uint64_t>& serialsA, const std::vector<size_t>& artsA,
                   const FramePlan& b, float tolerance, std::vector<Bounds>* bounds) {
    if (!SameColor(a.clear, b.clear)) return Difference::Everywhere;
    const size_t na = a.draws.size(), nb = b.draws.size();
    size_t head = 0, tail = 0;
    if (na == nb) {
        head = na;
    } else {
        if (!bounds) return Difference::Within;
        while (head < std::min(na, nb) && SameThing(a, artsA[head], head, b, head)) ++head;
        while (tail < std::min(na, nb) - head && SameThing(a, artsA[na - 1 - tail], na - 1 - tail, b, nb - 1 - tail))
            ++tail;
    }
    bool differs = false;
    auto changed = [&](const PlannedDraw* p, const PlannedDraw* q) {
        differs = true;
        if (!bounds) return;
        Bounds both;
        if (p) both.Add(*p);
        if (q) both.Add(*q);
        bounds->push_back(both);
    };
    for (size_t i = 0; i < head; ++i) {
        if (!DrawDiffers(a, serialsA[i], artsA[i], i, b, i, tolerance)) continue;
        if (!bounds) return Difference::Within;
        changed(&a.draws[i], &b.draws[i]);
    }
    for (size_t k = 0; k < tail; ++k) {
        const size_t i = na - 1 - k, j = nb - 1 - k;
        if (DrawDiffers(a, serialsA[i], artsA[i], i, b, j, tolerance)) changed(&a.draws[i], &b.draws[j]);
    }
    for (size_t i = head; i < na - tail; ++i) changed(&a.draws[i], nullptr);
    for (size_t j = head; j < nb - tail; ++j) changed(nullptr, &b.draws[j]);
    return differs ? Difference::Within : Difference::None;
}
}  // namespace

// How far something must move (in pixels, at a corner) before the frame is drawn again. A GPU
// filters smoothly, so half a pixel shows there. SDL's software renderer copies at whole
// pixels and turns with the nearest pixel, so there slow motion (a sun breathing, rays
// turning 10° a second) is drawn in steps of a pixel and a half, some 20 times a second
// instead of 60, while anything faster than 90 px a second is still drawn every frame.
// Colours and pictures (another art, another text) always count at once.
constexpr float kGpuStep = 0.5f;
constexpr float kSoftwareStep = 1.5f;

void Renderer::Keep(Kept& kept) const {
    kept.plan = plan_;
    kept.serials.clear();
    kept.arts.clear();
    for (const PlannedDraw& d : plan_.draws) {
        kept.serials.push_back(d.source ? d.source->serial : 0);
        kept.arts.push_back(d.source ? d.source->art : 0);
    }
    kept.valid = true;
}

Renderer::Change Renderer::Plan(World& world) {
    planner_.Build(world, plan_);
    Change change;
    // Moved: the components drew anything differently (a hundredth of a pixel counts), or the
    // plan differs (the screen's size, a picture made again).
    change.moved = planner_.listChanged() || !previous_.valid ||
                   Compare(previous_.plan, previous_.serials, previous_.arts, plan_, 0, nullptr) != Difference::None;
    Keep(previous_);
    change.visible = true;
    damage_.clear();
    if (!drawn_.valid) return change;
    std::vector<Bounds> rects;
    // The software renderer draws into the window's pixels, which stay from frame to frame,
    // and the GPU into the frame texture; a GPU's back buffer is undefined after a swap, so without
    // the frame texture every drawn frame is whole.
    const bool partial = software_ || frameTextureOn_;
    const Difference d = Compare(drawn_.plan, drawn_.serials, drawn_.arts, plan_, software_ ? kSoftwareStep : kGpuStep,
                                 partial ? &rects : nullptr);
    change.visible = d != Difference::None;
    if (d != Difference::Within || !partial || planner_.newScene()) return change;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    Merge(rects, 8);
    double area = 0;
    for (const Bounds& r : rects) {
        const int x0 = std::max(0, static_cast<int>(std::floor(r.left)) - 1);
        const int y0 = std::max(0, static_cast<int>(std::floor(r.top)) - 1);
        const int x1 = std::min(w, static_cast<int>(std::ceil(r.right)) + 1);
        const int y1 = std::min(h, static_cast<int>(std::ceil(r.bottom)) + 1);
        if (x1 <= x0 || y1 <= y0) continue;
        damage_.push_back({x0, y0, x1 - x0, y1 - y0});
        area += static_cast<double>(x1 - x0) * (y1 - y0);
    }
    // Most of the screen: a whole frame costs no more.
    if (area > 0.6 * w * h) damage_.clear();
    return change;
}

bool Renderer::Execute(bool whole) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    bool onTexture = false;
    if (frameTextureOn_ && w > 0 && h > 0) {
        if (!frameTexture_ || frameTextureW_ != w || frameTextureH_ != h) {
            if (frameTexture_) SDL_DestroyTexture(frameTexture_);
            frameTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
            frameTextureW_ = w;
            frameTextureH_ = h;
            frameTextureLost_ = true;
            if (frameTexture_) {
                SDL_SetTextureBlendMode(frameTexture_, SDL_BLENDMODE_NONE);
                SDL_SetTextureScaleMode(frameTexture_, SDL_ScaleModeNearest);
            }
        }
        onTexture = frameTexture_ && SDL_SetRenderTarget(renderer_, frameTexture_) == 0;
        if (!onTexture) {
            // No frame texture to be had (out of video memory): whole frames, straight to the output.
            LogWarning(std::string("drawing whole frames: no frame texture to keep them on: ") + SDL_GetError());
            if (frameTexture_) SDL_DestroyTexture(frameTexture_);
            frameTexture_ = nullptr;
            frameTextureOn_ = false;
            whole = true;
        }
    }
    whole = whole || damage_.empty() || (onTexture && frameTextureLost_);
    if (whole) {
        target_.Execute(plan_, 0, h);
    } else {
        for (const SDL_Rect& r : damage_) target_.Execute(plan_, 0, h, &r);
    }
    if (onTexture) {
        frameTextureLost_ = false;
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderCopy(renderer_, frameTexture_, nullptr, nullptr);
    }
    Keep(drawn_);
    planner_.ReleasePixels(target_.TakeMade());
    target_.Forget(planner_.TakeDropped());
    return whole;
}

}  // namespace zentik::sdl
