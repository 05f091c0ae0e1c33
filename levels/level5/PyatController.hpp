// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Level 5: five cars drive off to the left one after another, and five balloons rise from their
// places until they touch the level's own collider (a strip along the top of the sky), where
// they pop. The level base does the narration and the buttons; this makes the cars and the
// balloons at each start and removes what is left of them at each stop.
#include <array>
#include <vector>

#include "frame/LevelManager.hpp"

namespace zentik {

// pyat: "five".
class PyatController : public LevelManager {
    ZENTIK_COMPONENT(PyatController, LevelManager)
public:
    Ref<GameObject> mashina;              // "car": the model of every car (inactive in the scene)
    std::vector<Ref<GameObject>> vshars;  // "balloons": the models, at least five; copies are tagged "shar"
    std::vector<Color> cveta;             // "colours": car i is tinted with cveta[i] (the palette's, in the scene)
    Vec3 pos1{0, 0, 0}, pos2{0, 0, 0}, pos3{0, 0, 0}, pos4{0, 0, 0}, pos5{0, 0, 0};  // where cars 1 to 5 appear (world)

    void StartLevel() override;
    void RestartLevel() override;
    void StopLevel() override;
    // The level's collider: a balloon (tag "shar") that touches it pops; anything else stays.
    void OnCollisionEnter2D(GameObject& other) override;

    static constexpr int kCars = 5, kBalloons = 5;
    static constexpr float kDrive = 13;           // how far to the left each car drives
    static constexpr float kDriveTime = 1.5f;     // seconds
    static constexpr float kDriveSpacing = 0.2f;  // seconds between one car's start and the next

    // The copies of the current run (for the tests and the stop).
    GameObject* car(int i) const { return cars_[static_cast<size_t>(i)].get(); }
    GameObject* balloon(int i) const { return vsharClones[static_cast<size_t>(i)].get(); }

private:
    std::array<Ref<GameObject>, kCars> cars_;  // mashina1 … mashina5
    std::array<Ref<GameObject>, kBalloons> vsharClones;
};

}  // namespace zentik
