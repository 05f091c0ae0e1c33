// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/core/Routine.hpp"

#include <exception>

#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"

namespace zentik {

// An exception escaping a routine is logged and goes no further. The two waits store a `ready`
// test in the promise, comparing the world's clock or frame count with a value captured at
// suspension.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        LogError(std::string("routine failed: ") + e.what());
    } catch (...) {
        LogError("routine failed");
    }
}

void Wait::await_suspend(Routine::Handle h) const {
    World* w = h.promise().world;
    const double due = w->time() + seconds;
    // The small tolerance absorbs rounding: ten added steps of 0.1 come to just under 1 in a
    // double.
    h.promise().ready = [w, due] { return w->time() + 1e-9 >= due; };
    h.promise().wakeAt = due;
}

void NextFrame::await_suspend(Routine::Handle h) const {
    World* w = h.promise().world;
    const long frame = w->frameCount();
    h.promise().ready = [w, frame] { return w->frameCount() > frame; };
}

}  // namespace zentik
