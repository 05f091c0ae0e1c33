// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Level 8: an apple tree with eight apples. With no tap at all: two apples drop (2 s, 3 s),
// the worm smiles and crawls, the bird sings and hops along (6 s), the worm takes fright (9 s)
// and crawls away. The stop hangs the apples back and takes the worm and the bird away.
#include <array>
#include <vector>

#include "frame/LevelManager.hpp"

namespace zentik {

// vosem: "eight".
class VosemController : public LevelManager {
    ZENTIK_COMPONENT(VosemController, LevelManager)
public:
    Ref<GameObject> chervprefab;           // "worm model" (inactive), with "ulibka" and "ujas" and a squeal
    Ref<GameObject> ptichkaprefab;         // "bird model" (inactive), with its song
    std::vector<Ref<GameObject>> yabloki;  // "apples": at least eight, on kinematic bodies while they hang

    void Awake() override;
    void StartLevel() override;
    void RestartLevel() override;
    void StopLevel() override;
    void Yabloko1();     // "apple 1": the first drop
    void Yabloko2();     // "apple 2": the second drop, the worm's smile and crawl, the bird
    void ujas();         // "fright": the worm's escape
    void PtichkaZvuk();  // "bird's sound"

    GameObject* worm() const { return cherv.get(); }
    GameObject* bird() const { return ptichka.get(); }

    static constexpr int kApples = 8;

private:
    void Drop(size_t apple);

    Ref<GameObject> cherv, ptichka;
    std::array<Vec3, kApples> startPos{};
};

}  // namespace zentik
