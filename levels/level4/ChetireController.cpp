// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/level4/ChetireController.hpp"

#include "levels/scenery/Scenery.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Tween.hpp"

namespace zentik {

// Runs two independent movements: the walk of the turtle group, begun by StartLevel, and the
// gopher's pop, a chain where each tween's completion callback calls the next step, from
// SuslikVerx through SuslikVniz to SuslikVse. StopLevel cuts both short and puts the objects back,
// so a restart is just a stop and a start.
ZENTIK_REGISTER(ChetireController) {
    t.field("suslik", &ChetireController::suslik)
        .field("cherepaxi", &ChetireController::cherepaxi)
        .method("NajaliSuslik", &ChetireController::NajaliSuslik)
        .method("SuslikVerx", &ChetireController::SuslikVerx)
        .method("SuslikVniz", &ChetireController::SuslikVniz)
        .method("SuslikVse", &ChetireController::SuslikVse);
}

void ChetireController::Start() {
    // Read while the gopher is at rest: both tweens and the stop measure from this value.
    if (GameObject* gopher = suslik.get()) startPos = gopher->transform.localPosition;
}

void ChetireController::StartLevel() {
    LevelManager::StartLevel();
    if (GameObject* group = cherepaxi.get()) Tween::Move(*group, kTurtlesTo, kWalkTime);
}

void ChetireController::StopLevel() {
    LevelManager::StopLevel();
    if (GameObject* gopher = suslik.get()) {
        // Cancelled before the move back, or a running tween would pull the gopher off startPos
        // again.
        Tween::Cancel(*gopher);
        gopher->transform.localPosition = startPos;
    }
    if (GameObject* group = cherepaxi.get()) {
        Tween::Cancel(*group);
        // StartLevel sets no starting point, so the next walk begins from here.
        group->transform.SetPosition(kTurtlesFrom);
    }
    // A cancelled chain need not reach SuslikVse; left true, the flag would block the gopher in
    // the next run.
    suslikDvigaetsya = false;
    ResetScenery(gameObject());
}

void ChetireController::RestartLevel() {
    StopLevel();
    StartLevel();
}

void ChetireController::NajaliSuslik() {
    if (suslikDvigaetsya) return;
    GameObject* gopher = suslik.get();
    if (!gopher) return;
    if (auto* squeak = gopher->GetComponent<AudioSource>()) squeak->Play();
    SuslikVerx();
}

void ChetireController::SuslikVerx() {
    suslikDvigaetsya = true;
    GameObject* gopher = suslik.get();
    if (!gopher) return;
    Ref<ChetireController> self = refAs<ChetireController>();
    Tween::MoveLocalY(*gopher, startPos.y + kPopHeight, kPopTime).OnComplete([self] {
        if (ChetireController* level = self.get()) level->SuslikVniz();
    });
}

void ChetireController::SuslikVniz() {
    GameObject* gopher = suslik.get();
    if (!gopher) return;
    Ref<ChetireController> self = refAs<ChetireController>();
    // The tap stays blocked for 0.2 s up, 2 s of waiting and 0.2 s down, 2.4 s in all.
    Tween::MoveLocalY(*gopher, startPos.y, kPopTime).Delay(kUpTime).OnComplete([self] {
        if (ChetireController* level = self.get()) level->SuslikVse();
    });
}

void ChetireController::SuslikVse() { suslikDvigaetsya = false; }

}  // namespace zentik
