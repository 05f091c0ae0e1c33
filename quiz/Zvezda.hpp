// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A star that flies in to its place after a delay, with its own sound (a behaviour for any
// scene object).
#include "platform/core/Registry.hpp"

namespace zentik {

// "Star".
class Zvezda : public Component {
    ZENTIK_COMPONENT(Zvezda, Component)
public:
    Vec3 finishPos{0, 0, 0};  // world position it flies to
    float delayTime = 0;      // seconds before it sets off
    float moveTime = 0;       // seconds of the flight

    void Start() override;
    void PokazatZvezdu();  // "show the star": the flight and the sound; scheduled
};

}  // namespace zentik
