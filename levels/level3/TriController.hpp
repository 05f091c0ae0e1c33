// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Level 3: three bees fly in from their start points over ten seconds, growing to full size on
// the way; a tap spins a bee. The level base does the narration, the buttons and the digit.
#include "frame/LevelManager.hpp"

namespace zentik {

// tri: "three".
class TriController : public LevelManager {
    ZENTIK_COMPONENT(TriController, LevelManager)
public:
    Ref<GameObject> pchelka;  // "little bee": the model, inactive in the scene
    // Where each bee appears and where it flies to (world positions; the level rests at the
    // origin while it is shown).
    Vec3 pchelka1Pos{0, 0, 0}, pchelka2Pos{0, 0, 0}, pchelka3Pos{0, 0, 0};
    Vec3 pchelka1TargetPos{0, 0, 0}, pchelka2TargetPos{0, 0, 0}, pchelka3TargetPos{0, 0, 0};

    void StartLevel() override;
    void RestartLevel() override;
    void StopLevel() override;

    static constexpr float kFlightTime = 10;

private:
    Vec3 scale{1, 1, 1};  // the size the bees grow to
    Ref<GameObject> pchelka1, pchelka2, pchelka3;
};

}  // namespace zentik
