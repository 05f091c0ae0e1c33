#pragma once
// What gets drawn, independent of the renderer: every Drawable component adds textured
// triangles to the frame's draw list; the renderer sorts them (layer, sorting order, depth,
// then the order they were added) and draws them with the sprite's texture.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/RegistryMacros.hpp"

namespace zentik {

struct DrawVertex {
    Vec2 position;  // world units (layer 0) or canvas pixels from the top-left (layer 1)
    Vec2 uv;        // 0..1 across the texture
    Color color;
};

struct DrawItem {
    int layer = 0;         // 0 world, 1 user interface (on top)
    int sortingOrder = 0;  // higher draws later
    float depth = 0;       // within one sorting order: larger z is farther, drawn first
    uint64_t sequence = 0; // set by the list: ties keep the order of adding
    // A sprite's resource path (SVG or PNG), a runtime texture's key, or "" for plain colour.
    std::string texture;
    // The size in screen pixels the texture is needed at (for SVG rasterisation); 0 = natural.
    int pixelWidth = 0, pixelHeight = 0;
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;
};

class DrawList {
public:
    void Add(DrawItem item) {
        item.sequence = next_++;
        items_.push_back(std::move(item));
    }
    std::vector<DrawItem>& items() { return items_; }
    void Clear() {
        items_.clear();
        next_ = 0;
    }

private:
    std::vector<DrawItem> items_;
    uint64_t next_ = 0;
};

// A component that draws. Collected from every active, enabled Drawable each rendered frame.
class Drawable : public Component {
    ZENTIK_COMPONENT(Drawable, Component)
public:
    virtual void CollectDrawItems(DrawList& list) const = 0;
};

}  // namespace zentik
