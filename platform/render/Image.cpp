// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/render/Image.hpp"

#include <cmath>

#include "platform/core/World.hpp"
#include "platform/input/Pointer.hpp"

namespace zentik {

// Draws a canvas rectangle as one coloured quad and answers pointer questions about the same
// object. Drawing starts from the object's UiFrame, and without one nothing is added to the list.
// `stateTint` and the aspect fit belong to the drawing path; the tap tests go by `color` and the
// object alone.
ZENTIK_REGISTER(Image) {
    t.field("sprite", &Image::sprite)
        .field("raycastTarget", &Image::raycastTarget)
        .field("preserveAspect", &Image::preserveAspect);
}

void Image::SetSprite(const std::string& path) { sprite = path; }

void Image::CollectDrawItems(DrawList& list) const {
    const Color c = Tinted(color, stateTint);
    if (c.a <= 0) return;
    UiFrame f;
    if (!ComputeUiFrame(gameObject(), f)) return;
    DrawItem item = list.Fresh();
    item.layer = 1;
    item.sortingOrder = f.canvas->sortingOrder;
    item.texture = sprite.empty() ? std::string() : texture_.Get(world(), sprite.path);
    Vec2 min = f.min, max = f.max;
    // A box wider than the art gives up width, any other gives up height, and the result stays
    // centred. A 200 by 100 box becomes 100 by 100 for square art and 200 by 50 for 4:1 art. The
    // size checks keep zeros out of the divisions.
    if (preserveAspect && !item.texture.empty()) {
        const TextureSize n = texture_.Natural(world(), sprite.path);
        const Vec2 box = max - min;
        if (n.width > 0 && n.height > 0 && box.x > 0 && box.y > 0) {
            const float art = static_cast<float>(n.width) / static_cast<float>(n.height);
            const Vec2 fit = box.x / box.y > art ? Vec2(box.y * art, box.y) : Vec2(box.x, box.x / art);
            const Vec2 mid = (min + max) * 0.5f;
            min = mid - fit * 0.5f;
            max = mid + fit * 0.5f;
        }
    }
    item.pixelWidth = static_cast<int>((max.x - min.x) * f.pixelsPerUnitX() + 0.5f);
    item.pixelHeight = static_cast<int>((max.y - min.y) * f.pixelsPerUnitY() + 0.5f);
    Vec2 corners[4];
    UiCorners(f, min, max, corners);
    AppendQuad(item, corners, c);
    list.Add(std::move(item));
}

// `stateTint` is left out on purpose of the alpha test: a tint that darkens or hides the picture
// does not change whether it takes taps.
bool Image::HitTest(const PointerEvent& e) const {
    return raycastTarget && color.a > 0 && UiContains(gameObject(), e.screen);
}

bool Image::ScreenBounds(ScreenBox& out) const {
    return raycastTarget && color.a > 0 && UiScreenBounds(gameObject(), out);
}

bool Image::FillsBounds() const {
    // Upright: its corners line up with the screen's axes.
    UiFrame f;
    if (!ComputeUiFrame(gameObject(), f)) return false;
    Vec2 c[4];
    UiCorners(f, f.min, f.max, c);
    return std::abs(c[0].y - c[1].y) < 0.5f && std::abs(c[0].x - c[3].x) < 0.5f;
}

HitOrder Image::hitOrder() const { return UiHitOrder(gameObject()); }

Vec2 Image::ScreenCenter() const { return UiScreenCenter(gameObject()); }

}  // namespace zentik
