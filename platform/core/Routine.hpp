// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Timed routines as C++20 coroutines, owned by a component and advanced on the frame loop.
//
//     Routine Bee::Fly() {
//         co_await Wait{1.5f};       // seconds of game time
//         co_await NextFrame{};      // one frame
//         co_await other;            // another routine (a RoutineHandle) has finished
//         co_await WaitUntil{[&] { return done; }};
//     }
//
// The world resumes a routine in the routine stage of the frame, once its condition holds.
// Stopping a routine destroys its coroutine frame: it never runs another step.
#include <coroutine>
#include <functional>
#include <memory>

namespace zentik {

class World;

struct RoutineState {
    bool done = false;
};

// A weak view of a started routine: whether it has finished (or was stopped).
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool done() const {
        auto s = state_.lock();
        return !s || s->done;
    }
    bool await_ready() const { return done(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const {
        h.promise().ready = [s = state_] {
            auto locked = s.lock();
            return !locked || locked->done;
        };
    }
    void await_resume() const {}

private:
    std::weak_ptr<RoutineState> state_;
};

class Routine {
public:
    struct promise_type {
        std::function<bool()> ready;  // the condition the routine waits for; empty: run now
        // The game time a `Wait` ends at, so that a driver with nothing else to do may sleep
        // until then; -1 for every other wait (a condition is checked each frame).
        double wakeAt = -1;
        World* world = nullptr;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = o.h_;
            o.h_ = {};
        }
        return *this;
    }
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle release() {
        Handle h = h_;
        h_ = {};
        return h;
    }
    explicit operator bool() const { return static_cast<bool>(h_); }

private:
    Handle h_;
};

// Wait for seconds of game time.
struct Wait {
    float seconds = 0;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
};

// Wait for the next frame.
struct NextFrame {
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
};

// Wait until a condition holds (checked once a frame, in the routine stage).
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) const { h.promise().ready = condition; }
    void await_resume() const {}
};

}  // namespace zentik
