// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Level 4: four turtles creep as one group to the middle of the meadow over 13 s; a tap on a
// turtle pulls its head into the shell and out. A tap on the gopher pops it out of its hole for
// two seconds with a squeak. The level base does the narration, the buttons and the digit.
#include "frame/LevelManager.hpp"

namespace zentik {

// chetire: "four".
class ChetireController : public LevelManager {
    ZENTIK_COMPONENT(ChetireController, LevelManager)
public:
    Ref<GameObject> suslik;     // "gopher", with its squeak on an AudioSource
    Ref<GameObject> cherepaxi;  // "turtles": the group that moves as one

    void Start() override;
    void StartLevel() override;
    void RestartLevel() override;
    void StopLevel() override;
    void NajaliSuslik();  // "the gopher was pressed"
    void SuslikVerx();    // "gopher up"
    void SuslikVniz();    // "gopher down", after its wait at the top
    void SuslikVse();     // "gopher done": taps are accepted again

    static constexpr Vec3 kTurtlesFrom{0.8f, 0.7f, 0}, kTurtlesTo{0, 0, 0};  // world positions
    static constexpr float kWalkTime = 13;
    static constexpr float kPopHeight = 1, kPopTime = 0.2f, kUpTime = 2;

private:
    Vec3 startPos{0, 0, 0};         // the gopher's place in its hole (local)
    bool suslikDvigaetsya = false;  // "the gopher is moving": from the tap until it is down
};

}  // namespace zentik
