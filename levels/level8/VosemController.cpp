// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/level8/VosemController.hpp"

#include <string>

#include "levels/level8/Yabloko.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Tween.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Physics2D.hpp"
#include "platform/scene/SceneBuilder.hpp"

namespace zentik {

// Plays a timed scene. StartLevel makes the worm and the bird and schedules two drops; the second,
// Yabloko2, also starts the tweens whose callbacks lead to ujas and PtichkaZvuk. The apples stay
// in the scene from run to run, so Awake records their places and StopLevel restores them, while
// the worm and the bird are copies that last for one run.
ZENTIK_REGISTER(VosemController) {
    t.field("chervprefab", &VosemController::chervprefab)
        .field("ptichkaprefab", &VosemController::ptichkaprefab)
        .field("yabloki", &VosemController::yabloki)
        .method("Yabloko1", &VosemController::Yabloko1)
        .method("Yabloko2", &VosemController::Yabloko2)
        .method("ujas", &VosemController::ujas)
        .method("PtichkaZvuk", &VosemController::PtichkaZvuk);
}

namespace {

// A child of `level` made from an inactive model, where the model is, named as the scripts know it.
Ref<GameObject> CopyInto(const Ref<GameObject>& model, GameObject& level, const char* name) {
    const GameObject* m = model.get();
    // A missing model gives an empty Ref, and the later steps test for that, so the level plays on
    // without that animal.
    if (!m) return {};
    GameObject* copy = Instantiate(*m, nullptr, m->transform.position());
    if (!copy) return {};
    copy->name = name;
    copy->transform.SetRotation(m->transform.rotation());
    copy->SetParent(&level, true);
    copy->SetActive(true);
    return copy->ref();
}

}  // namespace

void VosemController::Awake() {
    LevelManager::Awake();
    // Recorded before any drop can move an apple; yabloki may hold fewer than kApples.
    for (size_t i = 0; i < kApples && i < yabloki.size(); ++i)
        if (const GameObject* apple = yabloki[i].get()) startPos[i] = apple->transform.localPosition;
}

void VosemController::StartLevel() {
    LevelManager::StartLevel();
    cherv = CopyInto(chervprefab, gameObject(), "cherv");
    ptichka = CopyInto(ptichkaprefab, gameObject(), "ptichka");
    // The method is given by its registered name, so a rename has to change both places.
    Invoke("Yabloko1", 2);
    Invoke("Yabloko2", 3);
}

void VosemController::StopLevel() {
    LevelManager::StopLevel();
    // The drops not yet due, and the base's own scheduled call too (the buttons come back with
    // the next start's narration).
    CancelInvoke();
    for (Ref<GameObject>* o : {&cherv, &ptichka}) {
        if (GameObject* alive = o->get()) world().Destroy(*alive);
        *o = {};
    }
    for (size_t i = 0; i < kApples && i < yabloki.size(); ++i) {
        GameObject* apple = yabloki[i].get();
        if (!apple) continue;
        if (auto* rb = apple->GetComponent<Rigidbody2D>()) {
            // The body is taken out of free fall and loses its speed before it is put back, so
            // that the apple hangs still until the next Drop.
            rb->SetKinematic(true);
            rb->SetVelocity({0, 0});
            rb->SetAngularVelocity(0);
        }
        apple->transform.localPosition = startPos[i];
        apple->transform.localRotation = Quat(1, 0, 0, 0);
        if (auto* thud = apple->GetComponent<Yabloko>()) thud->Sbrosit();
    }
}

void VosemController::RestartLevel() {
    StopLevel();
    StartLevel();
}

// Lets an apple fall by making its body non-kinematic; physics does the rest. An index past the
// end of yabloki does nothing, so with a single apple Yabloko2 still sets the worm and the bird
// going.
void VosemController::Drop(size_t apple) {
    if (apple >= yabloki.size()) return;
    if (GameObject* a = yabloki[apple].get())
        if (auto* rb = a->GetComponent<Rigidbody2D>()) rb->SetKinematic(false);
}

void VosemController::Yabloko1() { Drop(0); }

void VosemController::Yabloko2() {
    Drop(1);
    Ref<VosemController> self = refAs<VosemController>();
    if (GameObject* worm = cherv.get()) {
        if (auto* anim = worm->GetComponent<Animator>()) anim->SetTrigger("ulibka");
        // Yabloko2 runs at 3 s, so the worm sets off at 4 s and arrives at 9 s, which is when ujas
        // follows.
        Tween::MoveLocalX(*worm, 2, 5).Delay(1).OnComplete([self] {
            if (VosemController* level = self.get()) level->ujas();
        });
    }
    if (GameObject* bird = ptichka.get()) {
        // The bird moves from 6 s to 8 s, while the worm is still on its way; its song hangs on
        // the start of this tween, not on its end.
        Tween::MoveLocalX(*bird, bird->transform.position().x + 1, 2).Delay(3).OnStart([self] {
            if (VosemController* level = self.get()) level->PtichkaZvuk();
        });
    }
}

void VosemController::ujas() {
    GameObject* worm = cherv.get();
    if (!worm) return;
    if (auto* anim = worm->GetComponent<Animator>()) anim->SetTrigger("ujas");
    if (auto* squeal = worm->GetComponent<AudioSource>()) squeal->Play();
    // After the worm's first walk this one lasts from 10 s to 19 s; nothing is chained to its end,
    // and the worm stays until the stop removes it.
    Tween::MoveLocalX(*worm, 12, 9).Delay(1);
}

void VosemController::PtichkaZvuk() {
    if (GameObject* bird = ptichka.get())
        if (auto* song = bird->GetComponent<AudioSource>()) song->Play();
}

}  // namespace zentik
