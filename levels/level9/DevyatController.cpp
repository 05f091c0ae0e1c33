// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/level9/DevyatController.hpp"

#include "levels/scenery/Scenery.hpp"
#include "platform/core/World.hpp"
#include "platform/scene/SceneBuilder.hpp"

namespace zentik {

// Runs the level as one timed routine, started and stopped by its registered name. SozdatKlubniki
// clones the models through Copy, which lists each clone in klubniki, and StopLevel destroys
// whatever that list still holds. A restart is a stop followed by a start, so two timelines never
// feed the list together.
ZENTIK_REGISTER(DevyatController) {
    t.field("klubnika", &DevyatController::klubnika)
        .field("krishka", &DevyatController::krishka)
        .routine("SozdatKlubniki", &DevyatController::SozdatKlubniki);
}

void DevyatController::StartLevel() {
    LevelManager::StartLevel();
    StartRoutine("SozdatKlubniki");
}

void DevyatController::StopLevel() {
    LevelManager::StopLevel();
    // Ended before the sweep below, so that no copy joins the list while it is being emptied.
    StopRoutine("SozdatKlubniki");
    // Bodies in flight go with their objects: no strawberry is left falling, and no contact
    // reaches a destroyed one.
    for (auto& o : klubniki)
        if (GameObject* alive = o.get()) world().Destroy(*alive);
    klubniki.clear();
    ResetScenery(gameObject());
}

void DevyatController::RestartLevel() {
    StopLevel();
    StartLevel();
}

void DevyatController::Copy(const Ref<GameObject>& model, const char* name, float sideways) {
    const GameObject* m = model.get();
    if (!m) return;
    GameObject* copy = Instantiate(*m, nullptr, m->transform.position() + Vec3(sideways, 0, 0));
    if (!copy) return;
    copy->name = name;
    copy->transform.SetRotation(m->transform.rotation());
    copy->SetActive(true);
    klubniki.push_back(copy->ref());
}

Routine DevyatController::SozdatKlubniki() {
    for (int i = 1; i < kStrawberries + 1; ++i) {
        Copy(klubnika, "klubnika", kSideways[static_cast<size_t>(i - 1)]);
        co_await Wait{kEvery};
    }
    // The wait follows the ninth drop too: the lid comes 9 × 1.5 = 13.5 s after the first
    // strawberry.
    Copy(krishka, "krishka", 0);
}

}  // namespace zentik
