// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Level 7: a parked plane that takes off at the first tap and flies a loop across the sky.
// Each start puts a fresh parked plane in place; the stop takes it away.
#include "frame/LevelManager.hpp"

namespace zentik {

// sem: "seven".
class SemController : public LevelManager {
    ZENTIK_COMPONENT(SemController, LevelManager)
public:
    Ref<GameObject> samolet;  // "plane": the model (inactive in the scene)

    void StartLevel() override;
    void RestartLevel() override;
    void StopLevel() override;

    GameObject* plane() const { return _samolet.get(); }

private:
    Ref<GameObject> _samolet;  // the plane of the current run
};

}  // namespace zentik
