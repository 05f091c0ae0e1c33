// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An apple of level 8: the thud when it first lands after its drop. Hanging apples (kinematic)
// touch nothing; the level's stop hangs them back and makes them ready to thud again.
#include "platform/core/Registry.hpp"

namespace zentik {

// yabloko: "apple".
class Yabloko : public Component {
    ZENTIK_COMPONENT(Yabloko, Component)
public:
    void OnCollisionEnter2D(GameObject& other) override;
    void Sbrosit();  // "reset": ready to thud at the next drop

private:
    bool upal = false;  // "has fallen": landed since the last reset
};

}  // namespace zentik
