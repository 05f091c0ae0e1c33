// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/Zentik.hpp"

#include "platform/core/Tween.hpp"
#include "platform/core/World.hpp"
#include "platform/services/Localization.hpp"
#include "platform/services/Resources.hpp"

namespace zentik {

// Answers a tap on the title with its spoken name and a short pulse; a missing source or rectangle
// skips only its own half.
ZENTIK_REGISTER(Zentik) {
    t.field("aus", &Zentik::aus)
        .field("clipPhrase", &Zentik::clipPhrase)
        .field("rect", &Zentik::rect)
        .method("OzvuchitZentik", &Zentik::OzvuchitZentik);
}

// A rectangle set by the scene wins over the object's own.
void Zentik::Awake() {
    if (!rect)
        if (auto* own = gameObject().GetComponent<RectTransform>()) rect = own->refAs<RectTransform>();
}

void Zentik::OzvuchitZentik() {
    if (AudioSource* source = aus.get()) {
        // Looked up at every tap, so a language change is heard at the next one. Without an asset
        // for the phrase, the source keeps the clip it holds.
        if (!clipPhrase.empty())
            if (auto asset = world().localization().Asset(clipPhrase))
                source->clip = world().resources().LoadClip(*asset);
        source->Play();
    }
    if (RectTransform* r = rect.get()) {
        GameObject& title = r->gameObject();
        Tween::Scale(title, {1.1f, 1.1f, 1.1f}, 0.2f);
        Tween::Scale(title, {1, 1, 1}, 0.2f).Delay(0.2f);
    }
}

}  // namespace zentik
