// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Level 1: one flower grows part by part while a bear sleeps and snores; a tap wakes the bear.
// The level base does the narration, the buttons and the digit; this adds a fresh flower at
// every start and puts the bear to sleep again.
#include "frame/LevelManager.hpp"

namespace zentik {

class MedvedController;

// odin: "one".
class OdinController : public LevelManager {
    ZENTIK_COMPONENT(OdinController, LevelManager)
public:
    Ref<GameObject> cvetok;        // "flower": the model of the flower, inactive in the scene
    Ref<MedvedController> medved;  // "bear"

    void StartLevel() override;
    void RestartLevel() override;
    void StopLevel() override;

private:
    Ref<GameObject> cvetokClone;  // the flower of this run, or none
};

}  // namespace zentik
