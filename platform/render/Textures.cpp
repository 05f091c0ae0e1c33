/*
 * Maps sprite paths to texture ids and checks them when a scene loads. Runtime pictures come
 * before art files in both places, and TextureIdCache repeats the lookup only when its inputs
 * change.
 */
#include "platform/render/Textures.hpp"

#include <nlohmann/json.hpp>

#include "platform/core/World.hpp"
#include "platform/services/Resources.hpp"

namespace zentik {

namespace {
// Matches all-lower or all-upper endings only, and needs a name before them: "a.Png" and ".png"
// both fail.
bool IsArtFile(const std::string& path) {
    auto ends = [&](const char* ext) {
        const std::string e(ext);
        return path.size() > e.size() && path.compare(path.size() - e.size(), e.size(), e) == 0;
    };
    return ends(".svg") || ends(".png") || ends(".SVG") || ends(".PNG");
}
}  // namespace

std::string ResolveTexture(World& world, const std::string& sprite) {
    if (sprite.empty()) return {};
    if (Textures::Has(sprite)) return "mem:" + sprite;
    const std::string full = IsArtFile(sprite) ? world.resources().Resolve(sprite) : std::string();
    return full.empty() ? "missing:" + sprite : full;
}

const std::string& TextureIdCache::Get(World& world, const std::string& sprite) const {
    // Comparing the generation lets an id cached as "missing:" turn into "mem:" once its picture
    // is registered.
    if (sprite != sprite_ || generation_ != Textures::generation() || world_ != &world) {
        sprite_ = sprite;
        generation_ = Textures::generation();
        world_ = &world;
        id_ = ResolveTexture(world, sprite);
    }
    return id_;
}

void FieldCodec<SpritePath>::Read(const nlohmann::json& j, SpritePath& out, LoadContext& ctx) {
    if (!j.is_string()) ctx.Fail("expected a sprite: a path such as \"art/star.svg\", or \"\"");
    const std::string path = j.get<std::string>();
    if (!path.empty() && !Textures::Has(path)) {
        if (!IsArtFile(path)) ctx.Fail("the sprite '" + path + "' is not an .svg or .png file");
        // Without any world there is nowhere to look, so the file's existence goes unchecked.
        World* w = ctx.world ? const_cast<World*>(ctx.world) : World::current();
        if (w && w->resources().Resolve(path).empty()) ctx.Fail("no sprite '" + path + "' under the asset folders");
    }
    out.path = path;
}

}  // namespace zentik
