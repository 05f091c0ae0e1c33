// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A bee of level 3 (on the model, hence on every copy): a tap plays its buzz and spins it once
// round in a second; taps during the spin are ignored.
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Registry.hpp"

namespace zentik {

// pchelka: "little bee".
class Pchelka : public Component {
    ZENTIK_COMPONENT(Pchelka, Component)
public:
    void NajaliPchelku();  // "the bee was pressed"

    static constexpr float kSpinTime = 1;

private:
    void Razreshit();  // "allow": the spin is over

    bool mojnoNajat = true;
    Ref<AudioSource> aus;
};

}  // namespace zentik
