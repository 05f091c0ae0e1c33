// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/scenery/shar.hpp"

#include "platform/core/World.hpp"
#include "platform/scene/SceneBuilder.hpp"

namespace zentik {

// Removes the balloon after its lifetime, or earlier on a tap, which leaves a short-lived copy of
// the burst effect at its position and rotation.
ZENTIK_REGISTER(shar) { t.field("explosion", &shar::explosion).method("NajaliSharik", &shar::NajaliSharik); }

void shar::Start() { world().Destroy(gameObject(), kLife); }

void shar::NajaliSharik() {
    if (gameObject().destroying()) return;
    if (const GameObject* model = explosion.get()) {
        // The copy is an object of its own, so it outlasts the balloon destroyed below.
        if (GameObject* burst = Instantiate(*model, nullptr, transform().position())) {
            burst->transform.SetRotation(transform().rotation());
            burst->SetActive(true);  // a model kept inactive in the scene
            world().Destroy(*burst, kBurstLife);
        }
    }
    world().Destroy(gameObject());
}

}  // namespace zentik
