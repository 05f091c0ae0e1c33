// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One pointer event: a finger or the mouse, in screen pixels from the top-left corner.
#include "platform/core/Math.hpp"

namespace zentik {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct PointerEvent {
    int pointerId = 0;  // 0 for the mouse and the first finger
    Vec2 screen{0, 0};  // pixels, origin top-left, y down
    Vec2 world{0, 0};   // the same point on the main camera's plane z = 0
    // For the end of a press (pointer-up, click): how long it was held, and how long it stayed
    // where it landed before it first slid further than a tap's slop (all of it if it never did).
    float heldSeconds = 0;
    float stillSeconds = 0;
    // A pointer-up that is no release: the touch was cancelled (the system took it, the window
    // lost the focus) or taken over by a drag.
    bool cancelled = false;
};

}  // namespace zentik
