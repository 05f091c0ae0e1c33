// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The hedgehog of level 6: it waits until its first tap, then walks back and forth to x = −4
// and home again for as long as its level runs, mirrored at each end of its walk to face the
// way it goes. Later taps are ignored.
#include "platform/core/Registry.hpp"

namespace zentik {

// ejik: "hedgehog".
class Ejik : public Component {
    ZENTIK_COMPONENT(Ejik, Component)
public:
    void NajaliEjik();     // "hedgehog pressed": the walk begins
    void tweenFinished();  // the end of a leg: the turn

    bool walking() const { return bilstart; }

    static constexpr float kTurnX = -4;   // the far end of the walk (local x)
    static constexpr float kLegTime = 8;  // seconds from one end to the other
    static constexpr float kTurnTime = 0.01f;

private:
    // One leg to `to`; at its end the turn and the leg back.
    void Leg(float to);

    float scalex = 1;  // the x scale after the latest turn
    bool bilstart = false;
    float homeX = 0;
};

}  // namespace zentik
