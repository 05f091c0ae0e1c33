// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The engine's sample scene: a square that a tap sends spinning, with a sound.
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Registry.hpp"

namespace zentik {

class SampleSpinner : public Component {
    ZENTIK_COMPONENT(SampleSpinner, Component)
public:
    float turnTime = 1;
    std::shared_ptr<AudioClip> sound;
    bool spinning = false;

    void Spin();
};

}  // namespace zentik
