#pragma once
// One pointer event: a finger or the mouse, in screen pixels from the top-left corner.
#include "platform/core/Math.hpp"

namespace zentik {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct PointerEvent {
    int pointerId = 0;  // 0 for the mouse and the first finger
    Vec2 screen{0, 0};  // pixels, origin top-left, y down
    Vec2 world{0, 0};   // the same point on the main camera's plane z = 0
};

}  // namespace zentik
