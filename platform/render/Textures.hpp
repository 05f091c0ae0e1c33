// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pictures for sprites and images: art files (SVG rasterised at the size the screen needs,
// PNG decoded once) and pictures made at run time from PNG bytes. The decoding lives in
// platform/sdl; nothing here needs a library header.
//
// A sprite path from a scene ("sample/star.svg") becomes a texture id with ResolveTexture:
//   "mem:<key>"       a runtime picture registered with Textures::FromPng
//   "/full/path.svg"  an art file found under the asset roots
//   "missing:<path>"  nothing found: drawn as a magenta checker, logged once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Registry.hpp"

namespace zentik {

class World;

struct TextureSize {
    int width = 0;
    int height = 0;
};

class Textures {
public:
    // Runtime pictures come from outside (downloaded icons): one larger than this on either
    // side is refused from its header, before any pixel is decoded (a small file can announce
    // a picture of gigabytes).
    static constexpr int kMaxRuntimeSide = 1024;
    // Width and height as a PNG's header gives them; nothing when the bytes do not start as a
    // PNG does (signature, then the IHDR chunk) or announce an empty picture.
    static std::optional<TextureSize> PngSize(std::string_view bytes);
    // Registers (or replaces) the picture `key`, decoded from PNG bytes. False (and one log
    // line) when the bytes do not decode or the picture is too large; an earlier picture under
    // the key is then kept.
    static bool FromPng(const std::string& key, std::string_view pngBytes);
    // The same, decoded behind the frame loop (a task, platform/core/Tasks.hpp): the header is checked at once (false,
    // and the earlier picture kept, when it is no PNG or too large); the key then draws as `standInSprite` (an art
    // file, as in a scene) until its pixels are ready, and for good if they do not decode. The frame loop takes the
    // pixels up between frames.
    static bool FromPngBehind(const std::string& key, std::string pngBytes, const std::string& standInSprite);
    // Waits for every picture being decoded and takes them up (screenshots, tests).
    static void FinishDecoding();
    static bool Has(const std::string& key);
    static void Remove(const std::string& key);
    // The picture's own size in pixels (an SVG's document size). A missing or broken picture
    // reports the placeholder's size, 64 × 64.
    static TextureSize NaturalSize(const std::string& textureId);
    // Changes whenever a runtime picture is added or removed, so that cached ids refresh.
    static uint64_t generation();
};

// The texture id a sprite path draws with; "" for "" (plain colour).
std::string ResolveTexture(World& world, const std::string& sprite);

// A sprite field in a scene: an art file under the asset roots (.svg or .png) or a runtime
// picture's key; "" for none. The loader fails on a file that does not exist.
struct SpritePath {
    std::string path;
    SpritePath() = default;
    SpritePath(std::string p) : path(std::move(p)) {}  // NOLINT: a path reads as a sprite
    SpritePath(const char* p) : path(p) {}             // NOLINT
    bool empty() const { return path.empty(); }
    bool operator==(const SpritePath&) const = default;
};

template <>
struct FieldCodec<SpritePath> {
    static void Read(const nlohmann::json& j, SpritePath& out, LoadContext& ctx);
};

// Caches a component's texture id, so that drawing does not look for files every frame.
class TextureIdCache {
public:
    const std::string& Get(World& world, const std::string& sprite) const;
    // The picture's own size (Textures::NaturalSize), kept with the id.
    TextureSize Natural(World& world, const std::string& sprite) const;

private:
    mutable std::string sprite_, id_;
    mutable std::optional<TextureSize> natural_;
    mutable uint64_t generation_ = ~uint64_t(0);
    mutable const World* world_ = nullptr;
};

}  // namespace zentik
