// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A piece of the colouring book's celebration (a star, a scrap of confetti): it jumps to a new
// random place on the screen every 0.2 s for as long as it lives. The book makes the whole
// celebration and takes it away when the applause ends.
#include "platform/core/Registry.hpp"
#include "platform/core/Routine.hpp"

namespace zentik {

class Transform;

// pail: the pieces of the celebration (the name is the scene's own).
class pail : public Component {
    ZENTIK_COMPONENT(pail, Component)
public:
    float minShirina = -5;    // "minimum width": the smallest x of a jump
    float maxShirina = 5;     // the largest x
    float minVisota = -8;     // "minimum height": the smallest y
    float maxVisota = 8;      // the largest y
    Transform* tf = nullptr;  // the placement that jumps (the piece's own)

    void Start() override;

    static constexpr float kJumpEvery = 0.2f;

private:
    Routine Prigat();  // "jump"
};

}  // namespace zentik
