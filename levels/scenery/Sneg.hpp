// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A snow cloud: a tap squashes it and shows or hides its snow.
#include "levels/scenery/Scenery.hpp"
#include "platform/core/Registry.hpp"

namespace zentik {

// "Snow": the snow cloud.
class Sneg : public Component, public Dekoraciya {
    ZENTIK_COMPONENT(Sneg, Component)
public:
    Ref<GameObject> snegObj;  // "snow object": the snow

    void Awake() override;
    void OnEnable() override;
    void OblakoClick();  // "cloud click"
    void Sbrosit() override;

private:
    Vec3 scale{0.8f, 0.8f, 0.8f};  // squashed, during a tap
    bool snowing_ = false;         // the snow's state in the scene
};

}  // namespace zentik
