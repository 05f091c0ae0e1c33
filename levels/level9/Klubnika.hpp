// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A strawberry of level 9: tinted with the jar's glass once it is inside (any trigger it
// enters), and sounding once, at its first landing; the bounces after that are silent.
#include "platform/core/Registry.hpp"

namespace zentik {

class SpriteRenderer;
class AudioSource;

// klubnika: "strawberry".
class Klubnika : public Component {
    ZENTIK_COMPONENT(Klubnika, Component)
public:
    Color cvetvbanke{1, 1, 1, 1};  // "colour in the jar": the tint it takes inside

    void Awake() override;
    void OnTriggerEnter2D(GameObject& other) override;
    void OnCollisionEnter2D(GameObject& other) override;

    bool landed() const { return upal; }

private:
    Ref<SpriteRenderer> sr;
    Ref<AudioSource> aus;
    bool upal = false;  // "has fallen": it has landed once
};

}  // namespace zentik
