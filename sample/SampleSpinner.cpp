// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sample/SampleSpinner.hpp"

#include "platform/core/Tween.hpp"

namespace zentik {

// Spin turns the object once about z with a sound; the spinning flag drops further calls until the
// tween's completion callback clears it.
ZENTIK_REGISTER(SampleSpinner) {
    t.field("turnTime", &SampleSpinner::turnTime)
        .field("sound", &SampleSpinner::sound)
        .method("Spin", &SampleSpinner::Spin);
}

void SampleSpinner::Spin() {
    if (spinning) return;  // one turn at a time
    spinning = true;
    if (auto* source = gameObject().GetComponent<AudioSource>()) source->PlayOneShot(sound);
    Tween::Rotate(gameObject(), {0, 0, 360}, turnTime).SetEase(Ease::InOutQuad).OnComplete([this] {
        // A full turn looks the same as none, so this reset is not seen.
        transform().SetLocalEulerAngles({0, 0, 0});
        spinning = false;
    });
}

}  // namespace zentik
