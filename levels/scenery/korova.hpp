// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A cow: a tap plays its moo; it swells during the first half of the sound and goes back to
// its size during the second half.
#include "levels/scenery/Scenery.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Registry.hpp"

namespace zentik {

// "Cow".
class korova : public Component, public Dekoraciya {
    ZENTIK_COMPONENT(korova, Component)
public:
    Vec3 scale{1.1f, 1.1f, 1.1f};  // swollen
    Vec3 scalObratno{1, 1, 1};     // "scale back": its size again

    void OnEnable() override;
    void NajaliKorovu();  // "cow pressed"
    void Sbrosit() override;

private:
    Ref<AudioSource> aus;  // looked up at the first tap
};

}  // namespace zentik
