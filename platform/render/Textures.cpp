// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/render/Textures.hpp"

#include <nlohmann/json.hpp>

#include "platform/core/World.hpp"
#include "platform/services/Resources.hpp"

namespace zentik {

namespace {
// Turns sprite names into texture ids, caches those ids, and reads a PNG's size from its header.
// ResolveTexture looks for a runtime picture first and for an art file second. TextureIdCache
// repeats that lookup only when the name, the world or the textures' generation changes, and the
// scene reader checks names by the same two lookups.
bool IsArtFile(const std::string& path) {
    auto ends = [&](const char* ext) {
        const std::string e(ext);
        // The strict comparison refuses a path that is nothing but the extension.
        return path.size() > e.size() && path.compare(path.size() - e.size(), e.size(), e) == 0;
    };
    return ends(".svg") || ends(".png") || ends(".SVG") || ends(".PNG");
}
}  // namespace

std::optional<TextureSize> Textures::PngSize(std::string_view bytes) {
    static constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
    // signature (8), the first chunk's length (4) = 13, its type "IHDR", width (4), height (4)
    if (bytes.size() < 24 || bytes.substr(0, 8) != std::string_view(kSignature, 8)) return std::nullopt;
    // Reads big-endian, as PNG stores its numbers: bytes 00 00 01 00 give 256. The uint8_t casts
    // stop bytes above 7F from being sign-extended.
    auto u32 = [&](size_t at) {
        return (uint32_t(uint8_t(bytes[at])) << 24) | (uint32_t(uint8_t(bytes[at + 1])) << 16) |
               (uint32_t(uint8_t(bytes[at + 2])) << 8) | uint32_t(uint8_t(bytes[at + 3]));
    };
    if (u32(8) != 13 || bytes.substr(12, 4) != "IHDR") return std::nullopt;
    const uint32_t w = u32(16), h = u32(20);
    // PNG allows up to 2^31 - 1 a side.
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return std::nullopt;
    return TextureSize{static_cast<int>(w), static_cast<int>(h)};
}

std::string ResolveTexture(World& world, const std::string& sprite) {
    if (sprite.empty()) return {};
    if (Textures::Has(sprite)) return "mem:" + sprite;
    const std::string full = IsArtFile(sprite) ? world.resources().Resolve(sprite) : std::string();
    return full.empty() ? "missing:" + sprite : full;
}

const std::string& TextureIdCache::Get(World& world, const std::string& sprite) const {
    // `world_` starts as null, so the first call always resolves. The returned reference is to the
    // cached id, which a later call may overwrite.
    if (sprite != sprite_ || generation_ != Textures::generation() || world_ != &world) {
        sprite_ = sprite;
        generation_ = Textures::generation();
        world_ = &world;
        id_ = ResolveTexture(world, sprite);
        natural_.reset();
    }
    return id_;
}

TextureSize TextureIdCache::Natural(World& world, const std::string& sprite) const {
    // Get must come first: it drops the stored size when the id is resolved anew.
    const std::string& id = Get(world, sprite);
    // A picture's size changes only with the generation, which Get watches.
    if (!natural_) natural_ = Textures::NaturalSize(id);
    return *natural_;
}

void FieldCodec<SpritePath>::Read(const nlohmann::json& j, SpritePath& out, LoadContext& ctx) {
    if (!j.is_string()) ctx.Fail("expected a sprite: a path such as \"art/star.svg\", or \"\"");
    const std::string path = j.get<std::string>();
    if (!path.empty() && !Textures::Has(path)) {
        if (!IsArtFile(path)) ctx.Fail("the sprite '" + path + "' is not an .svg or .png file");
        // Without a world in the context the current one is used; if there is none either, the
        // search for the file is skipped and only the extension counts.
        World* w = ctx.world ? const_cast<World*>(ctx.world) : World::current();
        if (w && w->resources().Resolve(path).empty()) ctx.Fail("no sprite '" + path + "' under the asset folders");
    }
    out.path = path;
}

}  // namespace zentik
