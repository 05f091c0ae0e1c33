// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A user-interface picture: its RectTransform's rectangle filled with a sprite (or a plain
// colour when it has none). It takes taps unless `raycastTarget` is off or it is fully
// transparent, so a clear overlay lets touches through.
#include "platform/input/Input.hpp"
#include "platform/render/Canvas.hpp"
#include "platform/render/Graphic.hpp"
#include "platform/render/Textures.hpp"

namespace zentik {

class Image : public Graphic, public PointerTarget {
    ZENTIK_COMPONENT(Image, Graphic)
public:
    SpritePath sprite;
    bool raycastTarget = true;
    // Fit the art inside the rectangle with its own aspect instead of stretching it.
    bool preserveAspect = false;
    // Multiplies the colour when drawn: a Button darkens its image while pressed.
    Color stateTint{1, 1, 1, 1};

    void SetSprite(const std::string& path) override;
    void CollectDrawItems(DrawList& list) const override;
    bool HitTest(const PointerEvent& e) const override;
    HitOrder hitOrder() const override;
    Vec2 ScreenCenter() const override;
    bool ScreenBounds(ScreenBox& out) const override;
    bool FillsBounds() const override;

private:
    TextureIdCache texture_;
};

// The colour of a UI graphic as drawn: colour × tint.
inline Color Tinted(const Color& c, const Color& t) { return {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a}; }

}  // namespace zentik
