#pragma once
// The level carousel of the main screen: eleven slots side by side, one screen width apart
// (digits 0 to 9, then the quiz). Slides the strip to a level, tells levels to start, stop
// and restart, decides which navigation buttons show, runs the start of the game from the
// title screen, cycles the language and reloads the main screen.
#include <vector>

#include "platform/core/Easing.hpp"
#include "platform/core/Registry.hpp"
#include "platform/services/Camera.hpp"

namespace zentik {

class GameManager : public Component {
    ZENTIK_COMPONENT(GameManager, Component)
public:
    int tekushayaCifra = 0;
    std::vector<Ref<GameObject>> levels;
    Ref<GameObject> backButton, nextButton, homeButton, proverkaButton, raskraskiButton, refreshButton;
    Ref<GameObject> zentikText;
    Ref<GameObject> content;
    Ref<Camera> cam;
    Ease easy = Ease::InOutQuad;
    float time = 1;
    float shirina = 0;
    bool isMoving = false;
    bool igraNachalas = false;
    int starayaCifra = 0;
    Ref<GameObject> solnce;
    Ref<GameObject> knopkaPusk;
    float buttonsFadeTime = 0.7f;
    bool hideButtons = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    void StartGame();
    void VidimostKnopok();
    void SkritKnopki();
    void PokazatKnopki();
    void NextButtonClick();
    void BackButtonClick();
    void NextMoveLevel();
    void BackMoveLevel();
    void RefreshButtonClick();
    void HomeButtonClick();
    void StartMain();
    void ProverkaButtonClick();
    void NajaliStart();
    void ChangeLanguage();
    void ChangeHideButtons(bool vklyuchit);
    // The colouring book, with a fade.
    void RaskraskaButtonClick();

    int slotCount() const { return static_cast<int>(levels.size()); }

private:
    // The six buttons that hide during a narration, in the order they are always handled.
    std::vector<GameObject*> HideableButtons() const;
    void LevelOnDemand(int index);
    void MoveStripTo(int index, float seconds);
    void FinishMove();
    // A restart cancels every tween, the strip's and the title's too: finish what they were
    // for, so that the carousel rests at the level it was going to.
    void SettleInterruptedMove();
};

}  // namespace zentik
