// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The level carousel of the main screen: eleven slots side by side, one screen width apart
// (digits 0 to 9, then the quiz). Slides the strip to a level, tells levels to start, stop
// and restart, decides which navigation buttons show, runs the start of the game from the
// title screen, cycles the language and reloads the main screen.
#include <string>
#include <vector>

#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Easing.hpp"
#include "platform/core/Registry.hpp"
#include "platform/services/Camera.hpp"

namespace zentik {

class GameManager : public Component {
    ZENTIK_COMPONENT(GameManager, Component)
public:
    // "Current digit": the slot shown, or being slid to (the last one is the quiz).
    int tekushayaCifra = 0;
    std::vector<Ref<GameObject>> levels;  // one per slot; null until the carousel first goes there
    // proverka: "check", the quiz button; raskraski: "colourings", the colouring book's button.
    Ref<GameObject> backButton, nextButton, homeButton, proverkaButton, raskraskiButton, refreshButton;
    Ref<GameObject> zentikText;  // the start screen's title, destroyed once it has flown off
    Ref<GameObject> content;     // the strip that slides
    Ref<Camera> cam;
    Ease easy = Ease::InOutQuad;  // the slide's ease curve
    float time = 1;               // seconds a slide to the next or previous level takes
    float shirina = 0;            // "width": one screen width in world units, the distance between slots
    bool isMoving = false;
    bool igraNachalas = false;   // "the game has begun": the start screen is over
    int starayaCifra = 0;        // "old digit": the slot being left
    Ref<GameObject> solnce;      // "sun"
    Ref<GameObject> knopkaPusk;  // "launch button": the start button
    float buttonsFadeTime = 0.7f;
    bool hideButtons = false;
    bool knopkiSkrity = false;          // "buttons hidden": SkritKnopki hid them for a narration
    Ref<AudioSource> yazykAus;          // "language source": says the language switched to
    std::string yazykPhrase = "yazyk";  // "language": the phrase of that clip, in each language

    void Awake() override;
    void Start() override;
    void Update() override;

    void StartGame();
    void VidimostKnopok();  // "buttons' visibility": back, next and quiz as the slot allows
    void SkritKnopki();     // "hide the buttons" for a narration (when the user asked for that)
    void PokazatKnopki();   // "show the buttons" again
    void NextButtonClick();
    void BackButtonClick();
    void NextMoveLevel();
    void BackMoveLevel();
    void RefreshButtonClick();
    void HomeButtonClick();
    void StartMain();
    void ProverkaButtonClick();  // "check": the quiz button
    void NajaliStart();          // "start pressed": the title flies off, then level 0 starts
    void ChangeLanguage();
    void ChangeHideButtons(bool hide);
    // "Colouring": the colouring book, with a fade.
    void RaskraskaButtonClick();

    int slotCount() const { return static_cast<int>(levels.size()); }

private:
    // The six buttons that hide during a narration, in the order they are always handled.
    std::vector<GameObject*> HideableButtons() const;
    void LevelOnDemand(int index);
    bool LevelArriving(int index) const;
    void MoveStripTo(int index, float seconds);
    void FinishMove();
    // A restart cancels every tween, the strip's and the title's too: finish what they were
    // for, so that the carousel rests at the level it was going to.
    void SettleInterruptedMove();
    void FollowSwipe();

    // How far a finger slides sideways to turn the carousel: 12 mm, a short flick of a small
    // finger (on a screen of unknown density, a tenth of its short side).
    static constexpr float kSwipeMillimetres = 12;
    int swipeTouch_ = -1;  // the touch that may become a swipe; -1: none
    Vec2 swipeFrom_{0, 0};
    bool swiped_ = false;  // that touch has turned the carousel already
};

}  // namespace zentik
