// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A butterfly: a tap stops its flight animation, the next tap starts it again with the shared
// butterflies' sound.
#include "levels/scenery/Scenery.hpp"
#include "platform/anim/Animator.hpp"

namespace zentik {

// "Butterfly".
class Babochka : public Component, public Dekoraciya {
    ZENTIK_COMPONENT(Babochka, Component)
public:
    void Awake() override;
    void OnEnable() override;
    void NajaliBabochku();  // "butterfly pressed"
    void Sbrosit() override;

private:
    Ref<Animator> anim;
    bool flying_ = true;  // the animation's state in the scene
};

}  // namespace zentik
