// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture in the world: a textured quad that follows its object's transform in 3D, seen
// through the orthographic camera (a card turning about y narrows and shows mirrored; a
// negative x scale mirrors it).
#include "platform/input/Input.hpp"
#include "platform/render/Graphic.hpp"
#include "platform/render/Textures.hpp"

namespace zentik {

// An axis-aligned box in world units.
struct Bounds {
    Vec3 min{0, 0, 0}, max{0, 0, 0};
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class SpriteRenderer : public Graphic, public PointerTarget {
    ZENTIK_COMPONENT(SpriteRenderer, Graphic)
public:
    SpritePath sprite;  // "" draws a plain quad of `color`
    int sortingOrder = 0;
    // The quad in the object's units, centred on the object. A zero side follows the art's
    // aspect: [0, 0] is 1 unit high, [2, 0] is 2 units wide, [0, 3] is 3 units high.
    Vec2 size{0, 0};
    // Taps on the drawn quad reach this object (off by default: most art is scenery); on a
    // screen of known density, on at least a finger's width around its centre (FingerWideHalf)
    // unless `fingerWide` is off (targets set too close together for that).
    bool raycastTarget = false;
    bool fingerWide = true;

    void SetSprite(const std::string& path) override;
    // The quad's size in the object's units, with the art's aspect filled in.
    Vec2 boxSize() const;
    // The world-space box around the drawn quad.
    Bounds bounds() const;
    // The quad's corners in world space: top-left, top-right, bottom-right, bottom-left.
    void Corners(Vec3 out[4]) const;

    void CollectDrawItems(DrawList& list) const override;
    bool HitTest(const PointerEvent& e) const override;
    HitOrder hitOrder() const override;
    Vec2 ScreenCenter() const override;
    bool ScreenBounds(ScreenBox& out) const override;

private:
    // The corners for the object's local-to-world matrix `m`.
    void Corners(const Mat4& m, Vec3 out[4]) const;
    TextureIdCache texture_;
};

}  // namespace zentik
