// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The short sounds several levels share: thunder with rain, the mushroom, the butterflies and
// the button click. Counts the clouds that rain, so that the rain stops with the last one.
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Registry.hpp"

namespace zentik {

class SoundManager : public Component {
    ZENTIK_COMPONENT(SoundManager, Component)
public:
    static inline Ref<SoundManager> instance;

    // grom: "thunder", grib: "mushroom", babochki: "butterflies".
    std::shared_ptr<AudioClip> grom, grib, babochki, buttonClip;
    int dojdcount = 0;  // "rain count": the clouds raining now

    void Awake() override;
    void OnDestroy() override;
    void GromIDojd();     // "thunder and rain": one more cloud rains
    void StopDojd();      // one cloud fewer; the rain's sound stops with the last
    void StopAllDojd();   // every cloud: the count to 0, the sound off
    void PlayGrib();      // the mushroom's sound
    void PlayBabochki();  // the butterflies' sound
    void PlayButtonClick();

private:
    Ref<AudioSource> aus;  // its own clip is the rain
};

}  // namespace zentik
