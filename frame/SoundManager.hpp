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

    std::shared_ptr<AudioClip> grom, grib, babochki, buttonClip;
    int dojdcount = 0;

    void Awake() override;
    void OnDestroy() override;
    void GromIDojd();
    void StopDojd();
    void StopAllDojd();
    void PlayGrib();
    void PlayBabochki();
    void PlayButtonClick();

private:
    Ref<AudioSource> aus;  // its own clip is the rain
};

}  // namespace zentik
