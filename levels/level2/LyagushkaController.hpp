// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The frog of level 2: a dragonfly that touches it is eaten. The contact sets "kushat" (the
// mouth opens, the tongue flicks out); at the swallow, a moment into that clip, the dragonfly
// is gone (NetStrek).
#include "platform/anim/Animator.hpp"
#include "platform/core/Registry.hpp"

namespace zentik {

// lyagushka: "frog".
class LyagushkaController : public Component {
    ZENTIK_COMPONENT(LyagushkaController, Component)
public:
    // Seconds from the contact to the swallow: where the "kushat" clip closes the mouth.
    float glotok = 0.3f;

    void Start() override;
    void OnCollisionEnter2D(GameObject& other) override;
    void NetStrek();  // "no dragonfly": the swallowed one disappears

private:
    void KonecStrekoze();  // "the end of the dragonfly": the frog eats

    Ref<GameObject> strekoza;  // the dragonfly that touched the frog last
    Ref<Animator> anim;
};

}  // namespace zentik
