// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two ways from the main screen to the maker's other apps, both on the start screen's
// right-hand column and both behind a parental gate:
// - MoreAppsBtn, "our games": slides in 1 s after the screen opens (not on the very first showing
//   after installation), shows the first app's icon from the cached catalogue, and after the
//   arithmetic gate opens the catalogue page "ourgames".
// - Pavoshi, the letters game of the same maker: slides in only in Russian, opens its promo
//   window, whose download button leads, after the swipe gate, to that app's store page.
// Hidden, each sits 2 world units to the right of and above its place (off the screen's corner);
// both follow language changes.
#include <string>
#include <vector>

#include "platform/audio/AudioSystem.hpp"
#include "platform/core/EventBus.hpp"
#include "platform/core/Registry.hpp"
#include "platform/render/Image.hpp"

namespace zentik {

// 2 world units right and 2 up, in the units of the object's local position (canvas pixels on a
// canvas: the camera's scale, so the button leaves the screen whatever its size).
Vec3 PromoHideOffset(const GameObject& object);

class MoreAppsBtn : public Component {
    ZENTIK_COMPONENT(MoreAppsBtn, Component)
public:
    Ref<Image> sr;  // shows the catalogue's icon 0; the object's own Image when the scene sets none
    Ref<AudioSource> aus;
    Vec2 startPos{0, 0};
    Vec2 hidenPos{0, 0};

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void UpdateLocalization();
    // "Hide the button".
    void SkritKnopku();
    // "Our games pressed".
    void NajaliNashiIgri();
    // The gate was passed.
    void ProshliControl();

private:
    std::string sceneSprite_;  // what the button shows until a catalogue icon is ready
};

class Pavoshi : public Component {
    ZENTIK_COMPONENT(Pavoshi, Component)
public:
    Ref<GameObject> fonOkoshka;  // the dimmed screen behind the promo window
    Ref<GameObject> pControl;    // the swipe gate
    std::vector<SpritePath> m_ikonkiSprites;
    Ref<Image> m_promoIkonkaSR;
    std::vector<Ref<GameObject>> m_oknaPromo;
    int m_PromoIndex = 0;
    Vec3 startPos{0, 0, 0};
    Vec3 finPos{0, 0, 0};
    Vec3 okoshkoStartPos{0, 0, 0};

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // "Start pressed": the start screen ends, the button goes.
    void NajaliStart();
    void SkritKnopku();
    void PokazatKnopku();
    // "Show / hide the window".
    void PokazatOkno();
    void SkritOkno();
    void SetNoactiveOkno();
    // "Download the game pressed": asks the swipe gate.
    void NajaliSkachatIgru();
    // "Open the page": the gate was passed.
    void OtkritStranicuPavoshi(const EventRecord& e);
    // "Animate the button": a short squeeze of a window's button.
    void AnimirovatKnopku(GameObject* knopkaObj);
    void UpdateLocalization();

    // The sibling app's store page, with this app's name as the referrer source.
    static std::string StoreLinkPavoshi();

private:
    void RemoveListener(const EventRecord& e);
    GameObject* Okno() const;
    Routine PokazatPozje();
};

}  // namespace zentik
