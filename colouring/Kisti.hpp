// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The colouring book: one picture at a time out of `kartinki`, the brush in hand, the count of
// the current picture's coloured areas and the celebration when it is finished. One per scene
// (a singleton): the brushes and the areas reach it through `instance`.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Registry.hpp"
#include "platform/core/Routine.hpp"
#include "platform/input/Pointer.hpp"

namespace zentik {

// kisti: "brushes".
class Kisti : public Component {
    ZENTIK_COMPONENT(Kisti, Component)
public:
    static inline Ref<Kisti> instance;

    int tekColor = 0;                         // "current colour": the digit of the brush in hand, -1 none
    Ref<GameObject> predKist;                 // "previous brush": the one in hand
    int tekKartinka = -1;                     // "current picture": index in kartinki, -1 before the first
    std::vector<Ref<GameObject>> kartinki;    // "pictures", in paging order, each with a Kartinka
    std::vector<std::string> cifraPrhases;    // (sic) the phrases of the digits' names, by digit
    Ref<AudioSource> audioSource;             // the object's own: digit names and applause
    int kolichestvoElementov = 0;             // the current picture's target (from its Kartinka)
    int ujeRaskrasheno = 0;                   // the current picture's running count
    std::shared_ptr<AudioClip> oplodismenti;  // (sic) "applause"; also how long the celebration lasts
    std::shared_ptr<AudioClip> neTaKist;      // "not that brush": a soft sound for a wrong brush on an area
    std::string podskazkaPhrase;              // "hint": what to do, said as the book opens
    Ref<GameObject> pailPrefab;               // the model of the celebration
    Ref<GameObject> ocenitFon;                // "rate background": the dimmer behind the rate window
    Ref<GameObject> okoshkoOcenit;            // "rate window", with an Animator that knows "skrit"

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ObnovitClick();          // "refresh": the current picture white again
    void OtkritScenu();           // "open scene": home to the main screen, with the fade
    void SleduyushayaKartinka();  // "next picture" (wraps around)
    void PredidushayaKartinka();  // "previous picture" (wraps around)
    void PlayCifru(int cifra);    // "play digit": says a digit's name, over whatever plays
    // A press that stayed where it landed for half a second or more before it lifted or slid
    // away is a hand resting on the screen, not a tap: neither brushes nor areas act on it.
    static constexpr float kRestingSeconds = 0.5f;
    static bool RestingHand(const PointerEvent& e) { return e.stillSeconds >= kRestingSeconds; }
    void ProveritFinishRaskraski();  // "check the colouring's finish": an area was coloured
    void NajaliOkoshkoZakrit();      // "close pressed" on the rate window
    void NajaliOcenit();             // "rate pressed" on the rate window: asks the arithmetic gate
    void ProshliControl();           // the gate was passed: the store page, then the next picture
    void OceniteNas();               // "rate us": opens the app's page in the store

    // What is wrong with the book's content in a loaded scene, one line per fault: a picture
    // whose target is not its number of areas that take taps, an area without a digit or a
    // label, a digit used with no brush for it. Empty when the scene holds no book.
    static std::vector<std::string> ContentProblems(World& world);
    // A brush of another digit on an area: the soft sound (the area shakes its label itself).
    void NeTaKist();

private:
    Routine Nachalo();        // "beginning": shows the first picture after one frame
    double podskazkaDo_ = 0;  // game time until which the hint speaks
    static constexpr float kVoiceFade = 0.15f;
    Routine OkoshkoOcenitZakrit();  // "close the rate window"
    Routine OcenitPrilojenie();     // "rate the app"
    void PokazatPaili();            // "show the pieces": the celebration
    void VernutKist();              // puts the brush in hand back in its row
    void PokazatKartinku(int i);    // "show picture i"
    void OstavitKartinku();         // leaves the current picture, keeping its count
    void SkritOkoshko();            // hides the rate window and its dimmer
};

}  // namespace zentik
