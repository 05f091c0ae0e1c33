// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Clipping user-interface drawing to a rectangle: what a scroll view shows of a list that is
// longer than its window. A component that clips its object's drawing (and its children's) is
// a DrawClip; the frame's drawing (Drawing.cpp) cuts what the subtree added to the rectangle.
#include <cstddef>

#include "platform/core/Math.hpp"
#include "platform/render/DrawList.hpp"

namespace zentik {

class DrawClip {
public:
    virtual ~DrawClip() = default;
    // The rectangle to keep, screen pixels from the top-left (min is the top-left corner);
    // false: nothing is clipped this frame.
    virtual bool ClipRect(Vec2& min, Vec2& max) const = 0;
};

// Cuts the user-interface items from `first` on to the rectangle: an item inside it stays as
// it is, one outside it goes, one across its edge keeps the part inside, its texture
// coordinates and colours cut with it (so a picture or a line of text is cropped, not squashed).
// World items (layer 0) are left alone.
void ClipDrawItems(DrawList& list, size_t first, Vec2 min, Vec2 max);

}  // namespace zentik
