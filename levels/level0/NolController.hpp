#pragma once
// Level 0: a ball rolls to the fir tree and bursts; the insect beside it takes fright and runs
// off. The level base does the narration, the buttons and the digit; this adds the ball and the
// insect after it, and puts both back on a stop.
#include "frame/LevelManager.hpp"

namespace zentik {

class SharController;
class BukashkaController;

class NolController : public LevelManager {
    ZENTIK_COMPONENT(NolController, LevelManager)
public:
    Ref<BukashkaController> bukashka;
    Ref<SharController> sharik;

    void StartLevel() override;
    void RestartLevel() override;
    void StopLevel() override;
    // Sends the insect running at once; for the scene's bindings (nothing in the game calls it).
    void BukashkaBejit();
};

}  // namespace zentik
