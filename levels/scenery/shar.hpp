// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A short-lived balloon: gone after 5 s; a tap bursts it with a copy of its burst effect.
#include "platform/core/Registry.hpp"

namespace zentik {

// "Balloon" (shar: a ball or a balloon).
class shar : public Component {
    ZENTIK_COMPONENT(shar, Component)
public:
    Ref<GameObject> explosion;  // the burst effect to copy (a template object)

    void Start() override;
    void NajaliSharik();  // "balloon pressed": the burst

    static constexpr float kLife = 5;  // seconds
    static constexpr float kBurstLife = 0.2f;
};

}  // namespace zentik
