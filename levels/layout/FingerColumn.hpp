// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Lays its children out as a column of targets (the colouring book's brushes down a screen
// edge) that a child's finger can hit on this screen: each child is scaled up until its target
// is at least Screen::minTargetPixels across, and where the taller column would no longer fit
// between `top` and `bottom`, it wraps into further columns, `inward` from the edge, filled
// evenly from the top (the buttons along the top of the screen keep to the corners and the
// middle, clear of the columns). At scale 1 (a large screen, or one of unknown density) the column is exactly the
// scene's: the first child's target touches `top`, the next ones `spacing` lower. The column
// keeps clear of a notch or cut-out on its edge: it moves inward by the part of the screen
// outside the safe area on that side. Where the column wraps, the object `fits` (the picture
// between the columns) shrinks about its centre until `fitsHalfWidth` of it (local units, at
// its scale) stays clear of the innermost column; one column leaves it as the scene made it.
// Applied once, when created.
#include "platform/core/Registry.hpp"

namespace zentik {

class FingerColumn : public Component {
    ZENTIK_COMPONENT(FingerColumn, Component)
public:
    float targetSize = 1.5f;  // a child's target side at scale 1, world units
    // The shortest side of a child's hit shape at scale 1 (0: targetSize): what must reach a
    // finger's width. The brushes are hit on their pots, smaller than the pictures laid out.
    float hitSide = 0;
    float spacing = 1.55f;    // between the children's centres at scale 1
    float columnSpacing = 0;  // between the columns' centres at scale 1 (0: spacing)
    float top = 2.75f;        // the column's top edge, local y
    float bottom = -4.95f;    // the lowest a target's edge may reach, local y
    float inward = 1;         // +1: further columns go right (a left edge), -1: left
    Ref<GameObject> fits;     // kept between the columns when they wrap, or none
    float fitsHalfWidth = 0;  // the half width of `fits` to keep clear, its local units

    void Awake() override;
    void Apply();
    // The scale the children were given (1: as the scene made them).
    float scale() const { return scale_; }

private:
    float scale_ = 1;
};

}  // namespace zentik
