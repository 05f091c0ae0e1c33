// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Level 0: a ball rolls to the fir tree and bursts; the insect beside it takes fright and runs
// off. The level base does the narration, the buttons and the digit; this adds the ball and the
// insect after it, and puts both back on a stop.
#include "frame/LevelManager.hpp"

namespace zentik {

class SharController;
class BukashkaController;

// nol: "zero".
class NolController : public LevelManager {
    ZENTIK_COMPONENT(NolController, LevelManager)
public:
    Ref<BukashkaController> bukashka;  // "little bug": the insect
    Ref<SharController> sharik;        // "little ball"

    void StartLevel() override;
    void RestartLevel() override;
    void StopLevel() override;
    // "The insect runs": sends it running at once; for the scene's bindings (nothing in the game
    // calls it).
    void BukashkaBejit();
};

}  // namespace zentik
