// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Rest": the calm scene a child comes to when the day's play time is over (frame/Chasy.hpp).
// An evening meadow; the sun goes down, the sky darkens, soft music plays (when the music is
// on), and the goodbye phrase is said once in the current language. Taps on the meadow's
// inhabitants only make them nod; the only way on is the gear in the corner, behind the
// arithmetic gate, whose window offers a grown-up 15 more minutes or quitting the game. The back
// key closes an open window and otherwise does nothing.
#include <string>
#include <vector>

#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Registry.hpp"

namespace zentik {

class Otdih : public Component {
    ZENTIK_COMPONENT(Otdih, Component)
public:
    Ref<GameObject> solnce;         // "sun": goes down behind the hills
    Vec3 zakatPos{3.5f, -3.2f, 0};  // "sunset position": where it ends
    float zakatVremya = 12;         // "sunset time", seconds
    Ref<GameObject> sumerki;        // "dusk": a dark veil over the sky, growing to `sumerkiAlpha`
    float sumerkiAlpha = 0.45f;
    Ref<AudioSource> golos;                   // "voice": says the goodbye
    std::string proshchaniePhrase = "otdih";  // "goodbye phrase": its clip in the current language
    float proshchanieDelay = 1.0f;            // seconds before it is said (the fade-in is over)
    Ref<AudioSource> musika;                  // "music": the soft evening tune, looping
    Ref<AudioSource> kivok;                   // "nod": the soft sound of a tapped inhabitant
    std::vector<Ref<GameObject>> jiteli;      // "inhabitants": what a tap makes nod
    Ref<GameObject> okno;                     // "window": a grown-up's choice, opened by the gate
    int eshcheMinut = 15;                     // "more minutes" the window gives

    void Start() override;
    void Update() override;

    void NajaliShesterenku();  // "pressed the gear": asks the arithmetic gate
    void ProshliControl();     // the gate was passed: the window opens
    void NajaliEshche();       // "pressed more": 15 minutes more today, back to the main screen
    void NajaliViyti();        // "pressed quit"
    void ZakritOkno();         // "close the window"
    void Kivnut(int i);        // "nod": inhabitant i was tapped

    void SayGoodbye();  // scheduled after the fade-in

private:
    std::vector<bool> kivaet_;  // "is nodding", per inhabitant: taps wait for the nod to end
    bool ushli_ = false;        // "left": 15 more minutes were given, the fade is on its way
};

}  // namespace zentik
