// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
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

class Drawable;
class DrawClip;

struct DrawVertex {
    Vec2 position;  // world units (layer 0) or screen pixels from the top-left (layer 1)
    Vec2 uv;        // 0..1 across the texture
    Color color;
};

struct DrawItem {
    int layer = 0;          // 0 world, 1 user interface (on top)
    int sortingOrder = 0;   // higher draws later
    float depth = 0;        // within one sorting order: larger z is farther, drawn first
    uint64_t sequence = 0;  // set by the list: ties keep the order of adding
    // What fills the triangles: a texture id from ResolveTexture (an art file's full path, a
    // runtime texture, a missing sprite's placeholder), or "" for plain colour.
    std::string texture;
    // The size in screen pixels the texture is needed at (for SVG rasterisation); 0 = natural.
    int pixelWidth = 0, pixelHeight = 0;
    // A run of text instead of a texture: drawn in white by the font at `fontPx` pixels and
    // tinted by the vertex colours.
    std::string text;
    int fontPx = 0;
    bool bold = false;
    // A ring of `outlineColor` `outlinePx` pixels around every glyph of the run, made in its
    // raster; the quad then covers the ring too.
    int outlinePx = 0;
    Color outlineColor{0, 0, 0, 1};
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;
};

class DrawList {
public:
    // What the collecting components need to know of the screen, set by the renderer.
    float pixelsPerUnit = 108;  // of the main camera
    int screenWidth = 1920, screenHeight = 1080;

    void Add(DrawItem item) {
        item.sequence = next_++;
        items_.push_back(std::move(item));
    }
    std::vector<DrawItem>& items() { return items_; }
    size_t spares() const { return spare_.size(); }
    // The items go to be used again: their texts and vertices keep their memory. Only the last
    // frame's: spares no Fresh took (fewer items, or items made without it) are let go, so the
    // spares never outgrow one frame.
    void Clear() {
        spare_.clear();
        for (DrawItem& item : items_) spare_.push_back(std::move(item));
        items_.clear();
        next_ = 0;
    }
    // An empty item to fill and Add, made from one of an earlier frame where there is one: a
    // frame like the last one then allocates nothing for its items.
    DrawItem Fresh() {
        DrawItem item;
        if (spare_.empty()) return item;
        DrawItem& old = spare_.back();
        item.texture.swap(old.texture);
        item.text.swap(old.text);
        item.vertices.swap(old.vertices);
        item.indices.swap(old.indices);
        spare_.pop_back();
        item.texture.clear();
        item.text.clear();
        item.vertices.clear();
        item.indices.clear();
        return item;
    }

    // What CollectDrawList walks, in tree order: a Drawable to ask for its items, or the start
    // or the end of a scroll view's subtree. Kept until the world's tree changes.
    struct Gather {
        enum Kind { Draw, ClipStart, ClipEnd } kind;
        const Drawable* drawable = nullptr;
        const DrawClip* clip = nullptr;
    };
    std::vector<Gather> gathering;
    uint64_t gatheredVersion = 0;

private:
    std::vector<DrawItem> items_;
    std::vector<DrawItem> spare_;
    uint64_t next_ = 0;
};

// Adds a textured quad to an item: corners top-left, top-right, bottom-right, bottom-left, with
// the texture's top-left at uvMin.
void AppendQuad(DrawItem& item, const Vec2 corners[4], const Color& color, Vec2 uvMin = {0, 0}, Vec2 uvMax = {1, 1});

// Draw items sorted for drawing: layer, sorting order, depth (far first), then adding order.
void SortDrawList(DrawList& list);

// A component that draws. Collected from every active, enabled Drawable each rendered frame.
class Drawable : public Component {
    ZENTIK_COMPONENT(Drawable, Component)
public:
    virtual void CollectDrawItems(DrawList& list) const = 0;
};

}  // namespace zentik
