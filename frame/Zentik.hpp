// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's title on the start screen: a tap says its name and pulses it. No guard: every tap
// starts the clip and the pulse again.
#include <string>

#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Registry.hpp"
#include "platform/render/Canvas.hpp"

namespace zentik {

class Zentik : public Component {
    ZENTIK_COMPONENT(Zentik, Component)
public:
    Ref<AudioSource> aus;  // with the title's clip
    // The phrase whose asset is the title's clip in the current language; when it is set, the
    // clip follows the language (the scene's clip is the fallback).
    std::string clipPhrase;
    Ref<RectTransform> rect;  // its own screen rectangle, which the pulse scales

    void Awake() override;
    void OzvuchitZentik();  // "say Zentik": the title's name and its pulse
};

}  // namespace zentik
