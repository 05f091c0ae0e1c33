// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/layout/NarrowScreen.hpp"

#include "platform/core/World.hpp"
#include "platform/render/Canvas.hpp"
#include "platform/services/Camera.hpp"

namespace zentik {

// Adjusts an object's place, scale and rectangle once at creation, on screens narrower than a set
// aspect.
ZENTIK_REGISTER(NarrowScreen) {
    t.field("maxAspect", &NarrowScreen::maxAspect)
        .field("offset", &NarrowScreen::offset)
        .field("scale", &NarrowScreen::scale)
        .field("size", &NarrowScreen::size);
}

void NarrowScreen::Awake() { Apply(); }

void NarrowScreen::Apply() {
    const Camera* cam = world().mainCamera();
    // An aspect equal to maxAspect counts as wide enough: with 1.5, a 4:3 screen (1.33) is
    // adjusted and a 3:2 one is not.
    if (!cam || cam->aspect() >= maxAspect) return;
    // These changes build on the current values, so a second call would apply them twice.
    transform().localPosition += offset;
    transform().localScale *= scale;
    if (auto* rect = gameObject().GetComponent<RectTransform>()) rect->size += size;
}

}  // namespace zentik
