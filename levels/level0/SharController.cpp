// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/level0/SharController.hpp"

#include "levels/level0/BukashkaController.hpp"
#include "levels/level0/NolController.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Physics2D.hpp"
#include "platform/scene/SceneBuilder.hpp"

namespace zentik {

ZENTIK_REGISTER(SharController) {
    t.field("velocity", &SharController::velocity)
        .field("explosion", &SharController::explosion)
        .field("nolcontroller", &SharController::nolcontroller)
        .field("startPos", &SharController::startPos)
        .method("StartShar", &SharController::StartShar)
        .method("StopShar", &SharController::StopShar)
        .method("RestartShar", &SharController::RestartShar);
}

void SharController::Awake() {
    if (auto* rb = gameObject().GetComponent<Rigidbody2D>()) body2d = rb->refAs<Rigidbody2D>();
}

void SharController::StartShar() {
    gameObject().SetActive(true);
    if (Rigidbody2D* rb = body2d.get()) rb->SetVelocity(velocity);
}

void SharController::StopShar() {
    transform().localPosition = startPos;
    if (Rigidbody2D* rb = body2d.get()) {
        rb->SetVelocity({0, 0});
        // Also the spin and the turn it rolled to, or the next launch would start spinning.
        rb->SetAngularVelocity(0);
        transform().localRotation = Quat(1, 0, 0, 0);
    }
    gameObject().SetActive(false);
}

void SharController::RestartShar() {
    StopShar();
    StartShar();
}

void SharController::OnCollisionEnter2D(GameObject& other) {
    if (other.name != "Elka") return;  // the ground, other props: the ball rolls on
    GameObject* burst = nullptr;
    if (const GameObject* model = explosion.get()) {
        burst = Instantiate(*model, nullptr, transform().position());
        if (burst) {
            burst->transform.SetRotation(transform().rotation());
            burst->SetActive(true);  // the model waits inactive in the scene
        }
    }
    if (NolController* level = nolcontroller.get())
        if (BukashkaController* insect = level->bukashka.get()) insect->BukashkaBejit();
    gameObject().SetActive(false);
    // The burst is a root of its own, so its timer runs even if the level stops or is left.
    if (burst) world().Destroy(*burst, kBurstLife);
}

}  // namespace zentik
