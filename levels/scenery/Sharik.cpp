// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/scenery/Sharik.hpp"

#include "platform/core/Random.hpp"
#include "platform/core/World.hpp"
#include "platform/particles/ParticleSystem.hpp"
#include "platform/render/Graphic.hpp"

namespace zentik {

// Gives a balloon its random look and speed once, in Awake, then moves it each frame until its
// time runs out or a tap bursts it. The burst effect is a child that leaves the balloon just
// before the balloon is destroyed.
ZENTIK_REGISTER(Sharik) {
    t.field("massivCvetov", &Sharik::massivCvetov)
        .field("explosion", &Sharik::explosion)
        .method("NajaliSharik", &Sharik::NajaliSharik);
}

void Sharik::Awake() {
    Random& random = world().random();
    const float s = random.Range(0.7f, 1.0f);
    transform().localScale = {s, s, s};
    if (!massivCvetov.empty()) {
        const Color c = massivCvetov[random.Below(0, static_cast<int>(massivCvetov.size()))];
        if (auto* picture = gameObject().GetComponent<Graphic>()) picture->color = c;
        // The burst takes the balloon's colour now, while it is still inactive, hence the search
        // that includes inactive objects.
        if (GameObject* burst = explosion.get())
            if (auto* effect = burst->GetComponentInChildren<ParticleSystem>(true)) effect->startColor = c;
    }
    speed_ = random.Range(3.0f, 6.0f);
}

void Sharik::Start() { world().Destroy(gameObject(), kLife); }

void Sharik::Update() {
    Vec3 p = transform().position();
    const float step = speed_ * world().deltaTime();
    // Clamped so that a step can't overshoot: from 9.95 a step of 0.1 gives 10, not 10.05. A
    // balloon that starts above the top sinks to it.
    p.y = p.y < kTop ? std::min(kTop, p.y + step) : std::max(kTop, p.y - step);
    transform().SetPosition(p);
}

void Sharik::NajaliSharik() {
    // A second tap on a balloon already being destroyed is ignored.
    if (gameObject().destroying()) return;
    GameObject* burst = explosion.get();
    if (burst && burst->parent() == &gameObject()) {
        burst->SetActive(true);
        // Out of the balloon, so that it outlives it.
        burst->SetParent(gameObject().parent(), true);
        world().Destroy(*burst, kBurstLife);
    }
    world().Destroy(gameObject());
}

}  // namespace zentik
