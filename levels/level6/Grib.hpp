// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A mushroom of level 6: a tap turns it round (about its upright axis) and shows its face
// half-way through the turn; a turned mushroom ignores taps until its level stops.
#include "platform/core/Registry.hpp"

namespace zentik {

// grib: "mushroom".
class Grib : public Component {
    ZENTIK_COMPONENT(Grib, Component)
public:
    Ref<GameObject> roja;     // "face": hidden until the mushroom is turned
    float rotateTime = 0.3f;  // seconds the turn takes

    void NajaliGrib();   // "mushroom pressed"
    void PokazatRoju();  // "show the face": invoked half-way through the turn
};

}  // namespace zentik
