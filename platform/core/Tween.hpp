// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tweens: one property of an object animated to a target over a duration.
//
//     Tween::MoveX(obj, -4, 8).Delay(1).SetEase(Ease::OutBack).OnComplete([this] { Next(); });
//
// The start value is read when the tween starts, after its delay, so that a chain written as
// "to A over t, then to B after a delay of t" works. A tween looks its object up at every
// step and ends silently (no completion) once the object is gone.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Easing.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Ref.hpp"

namespace zentik {

class GameObject;
class World;

enum class TweenProperty {
    Move,
    MoveLocal,
    MoveX,
    MoveY,
    MoveZ,
    MoveLocalX,
    MoveLocalY,
    MoveLocalZ,
    Scale,
    Rotate,
    RotateAround,
    Alpha,
    Color,
    Value,
};
const char* TweenPropertyName(TweenProperty p);

class TweenEngine;

// A handle to a tween just made, to configure it. Configuration after the tween has started
// is ignored where it could no longer apply (a delay, say).
class TweenRef {
public:
    TweenRef() = default;
    TweenRef(TweenEngine* engine, uint64_t id) : engine_(engine), id_(id) {}
    TweenRef& Delay(float seconds);
    TweenRef& SetEase(Ease ease);
    // Back and forth `roundTrips` times (each leg takes the duration); -1 loops for ever.
    TweenRef& PingPong(int roundTrips = -1);
    TweenRef& OnStart(std::function<void()> action);
    TweenRef& OnComplete(std::function<void()> action);
    TweenRef& DestroyOnComplete();
    uint64_t id() const { return id_; }
    bool active() const;

private:
    TweenEngine* engine_ = nullptr;
    uint64_t id_ = 0;
};

class Tween {
public:
    static TweenRef Move(GameObject& o, Vec3 to, float time);
    static TweenRef MoveLocal(GameObject& o, Vec3 to, float time);
    static TweenRef MoveX(GameObject& o, float to, float time);
    static TweenRef MoveY(GameObject& o, float to, float time);
    static TweenRef MoveZ(GameObject& o, float to, float time);
    static TweenRef MoveLocalX(GameObject& o, float to, float time);
    static TweenRef MoveLocalY(GameObject& o, float to, float time);
    static TweenRef MoveLocalZ(GameObject& o, float to, float time);
    static TweenRef Scale(GameObject& o, Vec3 to, float time);
    // Local rotation to Euler angles in degrees, interpolated angle by angle (0 → 360 spins).
    static TweenRef Rotate(GameObject& o, Vec3 eulerTo, float time);
    // Adds `degrees` of rotation about a local axis.
    static TweenRef RotateAround(GameObject& o, Vec3 axis, float degrees, float time);
    static TweenRef Alpha(GameObject& o, float to, float time);
    static TweenRef ColorTo(GameObject& o, Color to, float time);
    // A custom float from `from` to `to`; `o` may be null (no owner: it only ends when done).
    static TweenRef Value(GameObject* o, float from, float to, float time, std::function<void(float)> set);

    // Cancel the tweens of one object, or every tween; completion actions run only if asked.
    static void Cancel(GameObject& o, bool runCompletions = false);
    static void CancelAll(bool runCompletions = false);
    static bool IsTweening(const GameObject& o);
};

class TweenEngine {
public:
    struct Data {
        uint64_t id = 0;
        TweenProperty property{};
        Ref<GameObject> target;
        bool hasTarget = false;
        glm::vec4 from{0}, to{0};
        Vec3 axis{0, 0, 1};
        Quat startRotation{1, 0, 0, 0};
        float duration = 0, delay = 0, elapsed = 0;
        Ease ease = Ease::Linear;
        int roundTrips = 0;  // 0: no ping-pong; -1: endless
        int legsDone = 0;
        bool started = false;
        bool dead = false;
        bool destroyOnComplete = false;
        std::function<void()> onStart, onComplete;
        std::function<void(float)> setValue;
    };

    explicit TweenEngine(World& world) : world_(world) {}
    TweenRef Add(Data d);
    Data* Find(uint64_t id);
    // Advances every tween that existed when the step began; tweens made by completion
    // actions begin with the next frame.
    void Step(float dt);
    void Cancel(const GameObject& o, bool runCompletions);
    void CancelAll(bool runCompletions);
    bool IsTweening(const GameObject& o) const;
    size_t count() const;

private:
    void Begin(Data& d);
    void Apply(Data& d, float eased);
    void Compact();
    World& world_;
    std::vector<Data> tweens_;
    uint64_t nextId_ = 1;
    int stepping_ = 0;
};

}  // namespace zentik
