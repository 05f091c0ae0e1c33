// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game's font through SDL_ttf: Andika, regular and bold, opened once per pixel size.
#include <algorithm>
#include <map>
#include <unordered_map>

#include "platform/core/Log.hpp"
#include "platform/render/Fonts.hpp"
#include "platform/sdl/SdlInternal.hpp"
#include "platform/services/Host.hpp"

namespace zentik::sdl {

namespace {
struct FontCache {
    // Where the host says the font is, asked at the first text.
    FontFiles files;
    bool asked = false;
    std::map<std::pair<int, bool>, TTF_Font*> fonts;
    bool reported = false;
    ~FontCache() {
        for (auto& [k, f] : fonts)
            if (f) TTF_CloseFont(f);
    }
};
FontCache& Fonts() {
    static FontCache cache;
    return cache;
}
}  // namespace

TTF_Font* FontFor(int px, bool bold) {
    InitLibraries();
    auto& cache = Fonts();
    auto key = std::make_pair(px, bold);
    auto it = cache.fonts.find(key);
    if (it != cache.fonts.end()) return it->second;
    if (!cache.asked) {
        cache.files = Host::Get().Fonts();
        cache.asked = true;
    }
    const std::string& regular = cache.files.regular;
    const std::string& file = bold && !cache.files.bold.empty() ? cache.files.bold : regular;
    TTF_Font* f = TTF_WasInit() && !file.empty() ? TTF_OpenFont(file.c_str(), px) : nullptr;
    if (!f && bold && !regular.empty()) f = TTF_WasInit() ? TTF_OpenFont(regular.c_str(), px) : nullptr;
    if (!f && !cache.reported) {
        cache.reported = true;
        LogError("cannot open the font " + (regular.empty() ? std::string("Andika") : regular) +
                 " (package fonts-sil-andika): " + (regular.empty() ? "the platform has none" : TTF_GetError()) +
                 "; texts are not drawn");
    }
    cache.fonts[key] = f;
    return f;
}

}  // namespace zentik::sdl

namespace zentik::fonts {

namespace {
// Only the main thread lays out text. Cleared when it grows large (texts that change every
// frame, like a counter, would otherwise fill it).
std::unordered_map<std::string, int>& Widths() {
    static std::unordered_map<std::string, int> widths;
    return widths;
}

int CodePoints(std::string_view s) {
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
}  // namespace

Metrics GetMetrics(int px, bool bold) {
    TTF_Font* f = sdl::FontFor(px, bold);
    // Without a font, a line is a quarter taller than the size: 16 gives 20.
    if (!f) return {px * 5 / 4, px * 5 / 4};
    return {TTF_FontHeight(f), TTF_FontLineSkip(f)};
}

int Width(std::string_view utf8, int px, bool bold) {
    if (utf8.empty()) return 0;
    // The letter also parts size from text: without it, "2a" at size 1 and "a" at size 12 would
    // share a key.
    std::string key = std::to_string(px) + (bold ? "b" : "r") + std::string(utf8);
    auto& widths = Widths();
    if (auto it = widths.find(key); it != widths.end()) return it->second;
    int w = 0;
    TTF_Font* f = sdl::FontFor(px, bold);
    const std::string text(utf8);
    // The estimate is half the size per character: five characters at 24 give 60. The text was
    // copied because a string_view need not end in a zero byte.
    if (!f || TTF_SizeUTF8(f, text.c_str(), &w, nullptr) != 0) w = CodePoints(utf8) * px / 2;
    if (widths.size() > 20000) widths.clear();
    widths.emplace(std::move(key), w);
    return w;
}

Ink InkBox(std::string_view utf8, int px, bool bold) {
    TTF_Font* f = sdl::FontFor(px, bold);
    if (!f) return {0, 0, Width(utf8, px, bold), GetMetrics(px, bold).height};
    // Asked only for texts that take taps, a handful a screen: no cache.
    const int ascent = TTF_FontAscent(f);
    Ink ink{0, 0, 0, 0};
    bool any = false;
    int pen = 0;
    for (size_t i = 0; i < utf8.size();) {
        // One code point of UTF-8 (a broken byte counts as itself).
        const auto c = static_cast<unsigned char>(utf8[i]);
        const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        Uint32 cp = extra == 0 ? c : c & (0x3F >> extra);
        size_t j = i + 1;
        for (; j < utf8.size() && j <= i + static_cast<size_t>(extra); ++j)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[j]) & 0x3F);
        i = j;
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) continue;
        if (maxx > minx && maxy > miny) {
            const Ink g{pen + minx, ascent - maxy, pen + maxx, ascent - miny};
            ink = any ? Ink{std::min(ink.x0, g.x0), std::min(ink.y0, g.y0), std::max(ink.x1, g.x1),
                            std::max(ink.y1, g.y1)}
                      : g;
            any = true;
        }
        pen += advance;
    }
    return ink;
}

}  // namespace zentik::fonts
