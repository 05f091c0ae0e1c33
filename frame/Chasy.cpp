// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/Chasy.hpp"

#include "frame/Dnevnik.hpp"
#include "frame/Fading.hpp"
#include "frame/GameManager.hpp"
#include "frame/LevelManager.hpp"
#include "frame/Okoshko.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/services/Preferences.hpp"
#include "platform/services/SystemServices.hpp"

namespace zentik {

ZENTIK_REGISTER(Chasy) { t.field("maxDozhidat", &Chasy::maxDozhidat).field("cvetSumerek", &Chasy::cvetSumerek); }

int Chasy::LimitMinutes(World& w) {
    static const std::string key = "playTimeLimitMinutes";  // asked every frame: made once
    const int minutes = w.preferences().GetInt(key, 0);
    return minutes == 15 || minutes == 30 || minutes == 45 || minutes == 60 ? minutes : 0;
}

bool Chasy::PoraOtdihat(World& w) {
    const int limit = LimitMinutes(w);
    if (limit == 0) return false;
    const Dnevnik::Den& today = Dnevnik::Get().Day(Dnevnik::Today(w.system()));
    return today.seconds >= (limit + today.extraMinutes) * 60.0;
}

void Chasy::Start() {
    if (PoraOtdihat(world())) Ujti();
}

void Chasy::Update() {
    if (ushli_) return;
    World& w = world();
    // A grown-up at a window (the settings, the parents' pages) is not the child playing; and a
    // limit set there below today's play waits for the window to close.
    const bool paused = Okoshko::EstOtkritoe() || w.system().inBackground();
    if (!paused) Dnevnik::Get().AddSeconds(Dnevnik::Today(w.system()), w.deltaTime());
    if (!zakanchivaem_ && !paused && PoraOtdihat(w)) {
        zakanchivaem_ = true;
        konec_ = w.time() + maxDozhidat;
        LogInfo("the day's play time is over: Rest comes once the narration or the task has finished");
    }
    if (zakanchivaem_ && (!Zanyat() || w.time() >= konec_)) Ujti();
}

void Chasy::OnDestroy() { Dnevnik::Get().Save(); }

bool Chasy::Zanyat() const {
    GameObject* o = world().FindWithTag("GameController");
    GameManager* gm = o ? o->GetComponent<GameManager>() : nullptr;
    // The start screen, the colouring book, a slide between levels: nothing to wait for.
    if (!gm || !gm->igraNachalas || gm->isMoving) return false;
    if (gm->tekushayaCifra < 0 || gm->tekushayaCifra >= gm->slotCount()) return false;
    GameObject* level = gm->levels[gm->tekushayaCifra].get();
    LevelManager* lm = level ? level->GetComponent<LevelManager>() : nullptr;
    return lm && lm->Zanyat();
}

void Chasy::Ujti() {
    ushli_ = true;
    Dnevnik::Get().Save();
    Fading& fade = Fading::Instance();
    fade.DefaultColor = cvetSumerek;
    fade.OpenScene(kRestScene);
}

}  // namespace zentik
