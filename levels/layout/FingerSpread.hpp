// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeps targets set close together apart once each takes a finger's width. On a screen of known
// density a prop's hit shape grows to a child's finger (FingerWideHalf) while its art keeps its
// size; where the grown shapes of neighbours would meet, a tap between them would go to the one
// on top. This moves the targets apart, their art unchanged, until every two grown hit shapes
// keep `gap` between them on at least one axis:
// - with no `columns`, the scene's arrangement is spread about its middle (the mean of the
//   targets' places), as little as keeps them apart;
// - with `columns`, the targets are a grid in reading order, at most `columns` to a row,
//   `spacing` between the centres (x within a row, y between rows), about its middle; the
//   spacing widens to the grown shapes, and where the row would then no longer fit the width of
//   the screen clear of notches, the grid takes fewer columns and more rows, shared evenly, the
//   last row centred.
// Without `columns`, the arrangement then keeps `clearRight` world units from the right edge of
// the screen clear of notches (the corner buttons there), moving left as a whole where it would
// reach closer. Both take the targets' parent's origin as the middle of the screen, as a level
// is shown.
// Where nothing would meet or come too near that edge (a large screen, or one of unknown density)
// the targets stay exactly where the scene put them. A target's hit shape is its HitBox (size
// and offset) or its raycast sprite, in its parent's units at its own scale; one at scale zero
// (grown in later by its level) counts at scale 1. All targets share one parent. Applied once,
// when created.
#include "platform/core/Registry.hpp"

namespace zentik {

class FingerSpread : public Component {
    ZENTIK_COMPONENT(FingerSpread, Component)
public:
    std::vector<Ref<GameObject>> targets;  // none: the object's children
    float gap = 0.02f;                     // between two grown hit shapes, world units
    int columns = 0;                       // 0: the scene's arrangement; N: a grid, N to a row at most
    Vec2 spacing{0, 0};                    // the grid's spacing at the scene's size, the parent's units
    float clearRight = 0;                  // world units kept free at the screen's right edge (0: none)

    void Awake() override;
    void Apply();
    // How far the arrangement was spread (1: as the scene set it), and the columns of the grid
    // laid out (0: no grid).
    float spread() const { return spread_; }
    int columnsUsed() const { return columnsUsed_; }

private:
    float spread_ = 1;
    int columnsUsed_ = 0;
};

}  // namespace zentik
