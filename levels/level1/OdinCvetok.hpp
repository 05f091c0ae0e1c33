// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The flower of level 1: a copy of the model grows from its first frame, part by part (the
// stem and leaves, then the petals, the centre and the face together), and chimes when the
// last part is full grown.
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Registry.hpp"

namespace zentik {

// cvetok: "flower"; odin: "one".
class OdinCvetok : public Component {
    ZENTIK_COMPONENT(OdinCvetok, Component)
public:
    Ref<GameObject> c1, c2, c3, c4;                                        // the four parts, grown in this order
    float scaleTime1 = 2, scaleTime2 = 1, scaleTime3 = 1, scaleTime4 = 1;  // seconds each part grows
    // Seconds before parts 2 to 4 begin, each counted from the start of the growth.
    float delayTime2 = 1, delayTime3 = 1, delayTime4 = 1;

    void Start() override;  // the growth
    void PlayClip();        // the flower's sound, if the flower is still there

private:
    Ref<AudioSource> auds;
};

}  // namespace zentik
