// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Anything drawn with a colour: sprites, user-interface images and texts. Tweens of alpha and
// colour write `color` on every Graphic of the tweened object.
#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/RegistryMacros.hpp"
#include "platform/core/Tintable.hpp"
#include "platform/render/DrawList.hpp"

namespace zentik {

class Graphic : public Drawable, public Tintable {
    ZENTIK_COMPONENT(Graphic, Drawable)
public:
    // A bare Graphic (a colour holder in tests) draws nothing.
    void CollectDrawItems(DrawList&) const override {}
    // Swaps the picture (animation keyframes do this); pictures without a sprite ignore it.
    virtual void SetSprite(const std::string& /*resourcePath*/) {}
};

}  // namespace zentik
