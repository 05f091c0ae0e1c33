// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plane of level 7: parked (its animators off) until the first tap, which switches on its
// flight and its propeller and starts the engine sound; later taps do nothing.
#include "platform/core/Registry.hpp"

namespace zentik {

// samolet: "plane".
class Samolet : public Component {
    ZENTIK_COMPONENT(Samolet, Component)
public:
    Ref<GameObject> propoler;  // "propeller" (sic): a part of the plane with an animator of its own

    void LetiSamoletik();  // "fly, little plane": the tap
    void Vklyuchit();      // "switch on": the flight, the propeller, the sound
};

}  // namespace zentik
