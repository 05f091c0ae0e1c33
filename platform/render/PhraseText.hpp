// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shows a phrase's text in the current language on the Text of its object, and follows
// language changes. Where the phrase has no text in a language, the scene's own text stays.
#include <string>

#include "platform/core/RegistryMacros.hpp"
#include "platform/render/Text.hpp"

namespace zentik {

class PhraseText : public Component {
    ZENTIK_COMPONENT(PhraseText, Component)
public:
    std::string phrase;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Puts the phrase's text of the current language on the Text.
    void Refresh();

private:
    std::string sceneText_;  // what the scene wrote, for languages without the phrase
};

}  // namespace zentik
