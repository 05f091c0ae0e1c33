// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Level 6: six mushrooms grow one a second; a tap turns a mushroom round and shows its face. A
// hedgehog waits by them and goes for a walk at its first tap. The stop shrinks the mushrooms
// back, hides their faces and takes the hedgehog away; the next start makes a waiting one.
#include <vector>

#include "frame/LevelManager.hpp"

namespace zentik {

// shest: "six".
class ShestController : public LevelManager {
    ZENTIK_COMPONENT(ShestController, LevelManager)
public:
    std::vector<Ref<GameObject>> gribibi;  // "mushrooms", each with a Grib; they share the first's rotation
    std::vector<Ref<GameObject>> roji;     // "faces": roji[i] is the face of gribibi[i]
    Ref<GameObject> ejikPrefab;            // "hedgehog model" (inactive in the scene)

    void Awake() override;
    void StartLevel() override;
    void RestartLevel() override;
    void StopLevel() override;

    GameObject* ejik() const { return ejik_.get(); }

    static constexpr float kGrowTime = 0.5f;  // each mushroom; mushroom i starts at i + 1 s

private:
    Ref<GameObject> ejik_;  // the hedgehog of the current run
    Quat startRotation{1, 0, 0, 0};
};

}  // namespace zentik
