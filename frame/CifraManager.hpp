#pragma once
// The digit presenter of the main screen: a large digit in its colour that pops in after a
// delay and says its name when tapped. One per scene (a singleton).
#include <string>
#include <vector>

#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Registry.hpp"

namespace zentik {

class CifraManager : public Component {
    ZENTIK_COMPONENT(CifraManager, Component)
public:
    static inline Ref<CifraManager> instance;

    std::vector<Color> cifraColors;
    std::vector<std::string> cifraPrhases;
    Ref<GameObject> cifraText;
    int tekCifra = 0;
    Vec3 cifraScale{1.4f, 1.4f, 1.4f};
    Vec3 cifraScale2{1.3f, 1.3f, 1.3f};
    Vec3 vectorOne{1.2f, 1.2f, 1.2f};  // the resting scale of a shown digit
    Vec3 vectorZero{0, 0, 0};
    bool ujeNajali = false;

    void Awake() override;
    void OnDestroy() override;
    void StartCifra(int cifra, float delay);
    void StopCifra();
    void NajaliCifru();
    void OzvuchitChislo(int chislo);
    void MojnoNajat();

private:
    std::shared_ptr<AudioClip> DigitClip(int digit) const;
    Ref<AudioSource> aus;
};

}  // namespace zentik
