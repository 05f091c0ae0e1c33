// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Art files and runtime pictures: decoding with SDL_image, and the magenta placeholder.
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/files/Files.hpp"
#include "platform/sdl/SdlInternal.hpp"

namespace zentik::sdl {

namespace {

bool EndsWith(const std::string& s, const char* ext) {
    const size_t n = std::char_traits<char>::length(ext);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != ext[i]) return false;
    return true;
}

// Converts to one pixel format (RGBA in memory order), so that every texture is alike.
SDL_Surface* Normalise(SDL_Surface* s) {
    if (!s) return nullptr;
    if (s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return c;
}

// The document size of an SVG: width and height of the root element (plain numbers or px),
// else its viewBox. {0, 0} when neither says.
TextureSize SvgSize(const std::string& doc) {
    const size_t start = doc.find("<svg");
    if (start == std::string::npos) return {};
    const size_t end = doc.find('>', start);
    const std::string tag = doc.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // An attribute's value: the name after white space, then '=', then a quoted value (by
    // hand: a regular expression made for every attribute of every file cost a tenth of the
    // start-up).
    auto attr = [&](const char* name) -> std::string {
        const size_t n = std::char_traits<char>::length(name);
        for (size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
            if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
            size_t i = at + n;
            while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
            if (i >= tag.size() || tag[i] != '=') continue;
            ++i;
            while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
            if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
            const size_t close = tag.find_first_of("\"'", i + 1);
            if (close == std::string::npos) return {};
            return tag.substr(i + 1, close - i - 1);
        }
        return {};
    };
    auto number = [](const std::string& v) -> float {
        if (v.empty() || v.find('%') != std::string::npos) return 0;
        char* rest = nullptr;
        const float f = std::strtof(v.c_str(), &rest);
        const std::string unit = rest ? std::string(rest) : "";
        return (unit.empty() || unit == "px") && f > 0 ? f : 0;
    };
    float w = number(attr("width")), h = number(attr("height"));
    if (w <= 0 || h <= 0) {
        const std::string vb = attr("viewBox");
        float x = 0, y = 0, vw = 0, vh = 0;
        if (std::sscanf(vb.c_str(), "%f%*[ ,]%f%*[ ,]%f%*[ ,]%f", &x, &y, &vw, &vh) == 4) {
            w = vw;
            h = vh;
        }
    }
    if (w <= 0 || h <= 0) return {};
    return {static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};
}

// Whether SDL_image can be given the document without harm. Its SVG reader (nanosvg) returns
// nothing and leaks its half-made image when the root element gives no size, which is what a
// file cut off inside its first tag looks like; a document that does not close is cut off too.
// So: a complete <svg ...> start tag, a size of its own (width and height, or a viewBox), and the
// document ending with </svg> (or the root closing itself).
bool SvgComplete(const std::string& doc, std::string& why) {
    const size_t start = doc.find("<svg");
    const size_t end = start == std::string::npos ? start : doc.find('>', start);
    if (end == std::string::npos) {
        why = "its <svg> tag is cut off";
        return false;
    }
    if (SvgSize(doc).width <= 0) {
        why = "the <svg> element has no size (width and height, or a viewBox)";
        return false;
    }
    size_t last = doc.find_last_not_of(" \t\r\n");
    const bool selfClosed = doc[end - 1] == '/' && last == end;
    if (!selfClosed && (last == std::string::npos || last < 5 || doc.compare(last - 5, 6, "</svg>") != 0)) {
        why = "the document does not end with </svg> (cut off?)";
        return false;
    }
    return true;
}

// Art files are the game's own, but a scratch asset root (--assets) is anyone's: a PNG there is
// measured too, with room for a whole screen's background.
constexpr int kMaxArtSide = 4096;

// Why PNG bytes are refused before decoding; "" when they may be decoded.
std::string RefusedPng(std::string_view png, int maxSide = Textures::kMaxRuntimeSide) {
    if (png.size() > static_cast<size_t>(INT32_MAX)) return "too many bytes";
    const std::optional<TextureSize> size = Textures::PngSize(png);
    if (!size) return "not a PNG picture";
    if (size->width > maxSide || size->height > maxSide)
        return std::to_string(size->width) + " x " + std::to_string(size->height) + " pixels, more than " +
               std::to_string(maxSide) + " a side";
    return "";
}

// PNG bytes decoded into an RGBA surface; nullptr when they do not decode. Any thread.
SDL_Surface* DecodePng(std::string_view png) {
    SDL_RWops* pngStream = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    SDL_Surface* s = Normalise(IMG_LoadPNG_RW(pngStream));
    SDL_RWclose(pngStream);
    return s;
}

}  // namespace

int RasterBucket(int pixels) {
    static const int kSteps[] = {16, 32, 64, 128, 192, 256, 384, 512, 768, 1024, 1536, 2048};
    for (int s : kSteps)
        if (pixels <= s) return s;
    return 2048;
}

void InitLibraries() {
    static bool done = false;
    if (done) return;
    done = true;
    IMG_Init(IMG_INIT_PNG);
    if (TTF_Init() != 0) LogError(std::string("the font library does not start: ") + TTF_GetError());
}

ImageStore& ImageStore::Get() {
    static ImageStore store;
    return store;
}

ImageStore::~ImageStore() {
    for (auto* m : {&files_, &runtime_})
        for (auto& [id, p] : *m)
            if (p.surface) SDL_FreeSurface(p.surface);
}

void ImageStore::Report(const std::string& what) {
    if (reported_.insert(what).second) LogWarning(what);
}

Picture ImageStore::Load(const std::string& file) {
    InitLibraries();
    Picture p;
    auto bytes = files::ReadText(file);
    if (!bytes) {
        Report("sprite not found: " + file);
        return p;
    }
    p.kind = Picture::Broken;
    if (EndsWith(file, ".svg")) {
        // Text that is no SVG document at all never reaches the rasteriser: SDL_image leaks a
        // little memory on every such text, and nanosvg has nothing to draw from it anyway.
        if (bytes->find("<svg") == std::string::npos) {
            Report("cannot draw the sprite " + file + ": not an SVG document");
            return p;
        }
        if (std::string why; !SvgComplete(*bytes, why)) {
            Report("cannot draw the sprite " + file + ": " + why);
            return p;
        }
        // Check that it rasterises at all (a broken document gives no picture), and find its size.
        // IMG_LoadSizedSVG_RW and IMG_LoadPNG_RW leave the stream open: close it here.
        SDL_RWops* probeStream = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
        SDL_Surface* probe = IMG_LoadSizedSVG_RW(probeStream, 32, 0);
        SDL_RWclose(probeStream);
        if (!probe || probe->w <= 0 || probe->h <= 0) {
            if (probe) SDL_FreeSurface(probe);
            Report("cannot draw the sprite " + file + ": not a usable SVG (" + IMG_GetError() + ")");
            return p;
        }
        TextureSize size = SvgSize(*bytes);
        if (size.width <= 0) size = {probe->w, probe->h};
        SDL_FreeSurface(probe);
        p.kind = Picture::Svg;
        p.svg = std::move(*bytes);
        p.natural = size;
        return p;
    }
    if (const std::string why = RefusedPng(*bytes, kMaxArtSide); !why.empty()) {
        Report("cannot draw the sprite " + file + ": " + why);
        return p;
    }
    SDL_Surface* s = DecodePng(*bytes);
    if (!s) {
        Report("cannot draw the sprite " + file + ": " + IMG_GetError());
        return p;
    }
    p.kind = Picture::Raster;
    p.surface = s;
    p.natural = {s->w, s->h};
    return p;
}

const Picture& ImageStore::Find(const std::string& id) {
    static const Picture missing;
    if (id.starts_with("mem:")) {
        Collect();
        auto it = runtime_.find(id.substr(4));
        if (it == runtime_.end()) return missing;
        if (!it->second.surface) return it->second.standIn.empty() ? missing : Find(it->second.standIn);
        return it->second;
    }
    if (id.starts_with("missing:")) {
        Report("sprite not found: " + id.substr(8));
        return missing;
    }
    auto it = files_.find(id);
    if (it == files_.end()) it = files_.emplace(id, Load(id)).first;
    return it->second;
}

SDL_Surface* ImageStore::Rasterise(const Picture& p, int longSide) {
    if (p.kind != Picture::Svg) return nullptr;
    return RasteriseSvg(p.svg, p.natural.width >= p.natural.height, longSide, {255, 255, 255, 255});
}

bool ImageStore::AddRuntime(const std::string& key, std::string_view png) {
    InitLibraries();
    if (const std::string why = RefusedPng(png); !why.empty()) {
        LogWarning("not decoding the picture '" + key + "': " + why);
        return false;
    }
    SDL_Surface* s = DecodePng(png);
    if (!s) {
        LogWarning("cannot decode the picture '" + key + "': " + IMG_GetError());
        return false;
    }
    if (auto d = decoding_.find(key); d != decoding_.end()) {  // a decode behind, overtaken
        decoder_->Forget(key + "#" + std::to_string(d->second));
        decoding_.erase(d);
    }
    Picture& p = runtime_[key];
    if (p.surface) SDL_FreeSurface(p.surface);
    p.kind = Picture::Raster;
    p.surface = s;
    p.natural = {s->w, s->h};
    p.version = nextVersion_++;
    p.standIn.clear();
    ++generation_;
    return true;
}

bool ImageStore::AddRuntimeBehind(const std::string& key, std::string png, const std::string& standIn) {
    InitLibraries();
    if (const std::string why = RefusedPng(png); !why.empty()) {
        LogWarning("not decoding the picture '" + key + "': " + why);
        return false;
    }
    if (!decoder_) decoder_ = std::make_unique<RasterJobs>(1);
    if (auto d = decoding_.find(key); d != decoding_.end()) decoder_->Forget(key + "#" + std::to_string(d->second));
    const uint64_t job = nextJob_++;
    decoding_[key] = job;
    decoder_->Ask(key + "#" + std::to_string(job), [png = std::move(png)] { return DecodePng(png); });
    Picture& p = runtime_[key];
    if (p.surface) SDL_FreeSurface(p.surface);
    p = Picture{};
    p.kind = Picture::Raster;
    p.standIn = standIn.starts_with("mem:") ? std::string() : standIn;  // never another runtime picture
    p.version = nextVersion_++;
    ++generation_;
    return true;
}

void ImageStore::Collect(bool wait) {
    if (decoding_.empty()) return;
    for (auto it = decoding_.begin(); it != decoding_.end();) {
        const std::string job = it->first + "#" + std::to_string(it->second);
        SDL_Surface* s = nullptr;
        if (!(wait ? decoder_->TakeWhenReady(job, s) : decoder_->Take(job, s))) {
            ++it;
            continue;
        }
        Picture& p = runtime_[it->first];
        if (s) {
            p.surface = s;
            p.natural = {s->w, s->h};
            p.standIn.clear();
        } else {
            LogWarning("cannot decode the picture '" + it->first + "'");
        }
        p.version = nextVersion_++;
        ++generation_;
        it = decoding_.erase(it);
    }
}

void ImageStore::RemoveRuntime(const std::string& key) {
    if (auto d = decoding_.find(key); d != decoding_.end()) {
        decoder_->Forget(key + "#" + std::to_string(d->second));
        decoding_.erase(d);
    }
    auto it = runtime_.find(key);
    if (it == runtime_.end()) return;
    if (it->second.surface) SDL_FreeSurface(it->second.surface);
    runtime_.erase(it);
    ++generation_;
}

}  // namespace zentik::sdl

namespace zentik {

bool Textures::FromPng(const std::string& key, std::string_view pngBytes) {
    return sdl::ImageStore::Get().AddRuntime(key, pngBytes);
}
bool Textures::FromPngBehind(const std::string& key, std::string pngBytes, const std::string& standInSprite) {
    World* world = World::current();
    const std::string standIn = world && !standInSprite.empty() ? ResolveTexture(*world, standInSprite) : "";
    return sdl::ImageStore::Get().AddRuntimeBehind(key, std::move(pngBytes), standIn);
}
void Textures::FinishDecoding() { sdl::ImageStore::Get().Collect(true); }
bool Textures::Has(const std::string& key) { return sdl::ImageStore::Get().HasRuntime(key); }
void Textures::Remove(const std::string& key) { sdl::ImageStore::Get().RemoveRuntime(key); }
uint64_t Textures::generation() { return sdl::ImageStore::Get().generation(); }

TextureSize Textures::NaturalSize(const std::string& textureId) {
    if (textureId.empty()) return {64, 64};
    return sdl::ImageStore::Get().Find(textureId).natural;
}

}  // namespace zentik
