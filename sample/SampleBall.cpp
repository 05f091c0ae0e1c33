// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sample/SampleBall.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.hpp"
#include "platform/physics/Physics2D.hpp"

namespace zentik {

// Awake keeps the local starting position; a collision moves the spark system to the bottom of the
// ball, emits there and plays the sound, and Drop undoes the fall.
ZENTIK_REGISTER(SampleBall) {
    t.field("sparks", &SampleBall::sparks).field("burst", &SampleBall::burst).method("Drop", &SampleBall::Drop);
}

void SampleBall::Awake() { start_ = transform().localPosition; }

void SampleBall::OnCollisionEnter2D(GameObject&) {
    if (ParticleSystem* p = sparks.get()) {
        // The ball falls onto things: the contact is at its bottom.
        float radius = 0;
        if (auto* circle = gameObject().GetComponent<CircleCollider2D>()) {
            const Vec3 s = transform().lossyScale();
            // The larger axis counts, its sign ignored: radius 0.5 at scale (-2, 1) gives 1.
            radius = circle->radius * std::max(std::abs(s.x), std::abs(s.y));
        }
        p->transform().SetPosition(transform().position() - Vec3(0, radius, 0));
        p->Emit(burst);
    }
    if (auto* sound = gameObject().GetComponent<AudioSource>()) sound->Play();
}

void SampleBall::Drop() {
    transform().localPosition = start_;
    transform().SetLocalEulerAngles({0, 0, 0});
    if (auto* rb = gameObject().GetComponent<Rigidbody2D>()) {
        // Otherwise the ball would start again with the speed and spin it had.
        rb->SetVelocity({0, 0});
        rb->SetAngularVelocity(0);
    }
    // Comes after the move, so that the jump back leaves no streak.
    if (auto* trail = gameObject().GetComponent<TrailRenderer>()) trail->Clear();
}

}  // namespace zentik
