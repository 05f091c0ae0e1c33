// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The digit presenter of the main screen: a large digit in its colour that pops in after a
// delay and says its name when tapped. One per scene (a singleton).
#include <string>
#include <vector>

#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Registry.hpp"

namespace zentik {

// cifra: "digit".
class CifraManager : public Component {
    ZENTIK_COMPONENT(CifraManager, Component)
public:
    static inline Ref<CifraManager> instance;

    std::vector<Color> cifraColors;         // the colours of the digits 0 to 9
    std::vector<std::string> cifraPrhases;  // (sic) the phrases of the digits' names, cifra_0 to cifra_9
    Ref<GameObject> cifraText;              // the text that shows the digit
    int tekCifra = 0;                       // "current digit"
    Vec3 cifraScale{1.4f, 1.4f, 1.4f};      // the overshoot of the pop-in
    Vec3 cifraScale2{1.3f, 1.3f, 1.3f};     // the pulse of a tap
    Vec3 vectorOne{1.2f, 1.2f, 1.2f};       // the resting scale of a shown digit
    Vec3 vectorZero{0, 0, 0};               // hidden
    bool ujeNajali = false;                 // "already pressed": the name is being said, taps wait

    void Awake() override;
    void OnDestroy() override;
    void StartCifra(int digit, float delay);  // shows the digit after `delay` seconds
    void StopCifra();                         // hides it at once
    void NajaliCifru();                       // "digit pressed": says its name and pulses it
    void OzvuchitChislo(int digit);           // "say the number": a digit's name, over whatever plays
    void MojnoNajat();                        // "may press": taps count again

private:
    std::shared_ptr<AudioClip> DigitClip(int digit) const;
    Ref<AudioSource> aus;
};

}  // namespace zentik
