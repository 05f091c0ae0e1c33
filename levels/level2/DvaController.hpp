// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Level 2: a frog sits by the pond; a tap on the reeds sends a dragonfly flying to its mouth
// (at most one a second), and the frog eats it. The level base does the narration, the buttons
// and the digit.
#include <vector>

#include "frame/LevelManager.hpp"
#include "platform/anim/Animator.hpp"

namespace zentik {

// dva: "two".
class DvaController : public LevelManager {
    ZENTIK_COMPONENT(DvaController, LevelManager)
public:
    Ref<GameObject> strekoza;  // "dragonfly": the model, inactive in the scene, tagged "strekoza"
    Ref<GameObject> kushat;    // "eat": the point the dragonflies fly to, the frog's mouth
    Ref<Animator> lyagAnim;    // the frog's animation controller

    void StartLevel() override;
    void RestartLevel() override;
    void StopLevel() override;
    void StrekozaStart();      // the tap that releases a dragonfly
    void RazreshitStrekozu();  // "allow the dragonfly": a second after a release

    static constexpr float kFlightTime = 3;  // seconds from the reeds to the mouth
    static constexpr float kReleaseGap = 1;  // seconds between two releases

private:
    bool mojnoStrekozuVipustit = true;  // "a dragonfly may be released"
    Ref<GameObject> _strekoza;          // the dragonfly released last
    // Every dragonfly of this run: up to three fly at once, and a stop removes them all.
    std::vector<Ref<GameObject>> vipushennie;
};

}  // namespace zentik
