// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/render/PhraseText.hpp"

#include "platform/core/Registry.hpp"
#include "platform/core/World.hpp"
#include "platform/services/Localization.hpp"

namespace zentik {

// Keeps the Text on the same object showing `phrase`, by looking it up on enabling and again at
// each language change, with the scene's own wording as the fallback.
ZENTIK_REGISTER(PhraseText) { t.field("phrase", &PhraseText::phrase).method("Refresh", &PhraseText::Refresh); }

// Must run before the first Refresh, which overwrites the Text; later the scene's wording could no
// longer be read back.
void PhraseText::Awake() {
    if (auto* text = gameObject().GetComponent<Text>()) sceneText_ = text->text;
}

void PhraseText::OnEnable() {
    Refresh();
    world().localization().AddListener(this, [this](const std::string&) { Refresh(); });
}

// The listener's lambda holds `this`, so it has to be gone before the component is.
void PhraseText::OnDisable() { world().localization().RemoveListener(this); }
void PhraseText::OnDestroy() { world().localization().RemoveListener(this); }

void PhraseText::Refresh() {
    auto* text = gameObject().GetComponent<Text>();
    if (!text) return;
    const auto localized = world().localization().Text(phrase);
    text->SetText(localized ? *localized : sceneText_);
}

}  // namespace zentik
