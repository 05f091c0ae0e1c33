// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the scenery reactions share.
//
// Scenery that a tap changes (a cloud raining or snowing, a butterfly at rest, a cow mid-swell)
// goes back to how its scene set it up whenever its level is entered again, so that a level
// shows the same picture at every start. Leaving a level deactivates it, and each piece puts
// itself back when it is activated again; a restart does not leave the level, so a level that
// has scenery calls ResetScenery from its StopLevel.
#include "platform/core/GameObject.hpp"

namespace zentik {

// "Decoration": a piece of scenery that a tap changes.
class Dekoraciya {
public:
    virtual ~Dekoraciya() = default;
    // "Reset": back to the scene's state, at once and silently.
    virtual void Sbrosit() = 0;
};

// Every piece of scenery under `level`, active or not.
void ResetScenery(GameObject& level);

// The squash of a tapped cloud: to `scale` in 0.2 s, then back to its full size in 0.2 s.
void SquashCloud(GameObject& cloud, Vec3 scale);
constexpr float kSquashTime = 0.2f;

}  // namespace zentik
