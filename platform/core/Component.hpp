// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Component: the unit of behaviour on a GameObject, with the lifecycle hooks the game uses.
//
// Lifecycle, in this order: Awake (once, when the object first becomes live and active),
// OnEnable (each time the component becomes enabled in an active hierarchy), Start (once,
// before the first Update after it was created), Update (every frame while active and
// enabled), OnDisable, OnDestroy (once, when the object or component is really destroyed).
#include <string>
#include <string_view>

#include "platform/core/Ref.hpp"

namespace zentik {

class GameObject;
class Transform;
class World;
struct TypeInfo;
class Routine;
class RoutineHandle;
struct PointerEvent;  // platform/input/Pointer.hpp, for the units that handle input

class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    static const TypeInfo& StaticType();
    virtual const TypeInfo& type() const { return StaticType(); }

    GameObject& gameObject() const { return *object_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    Ref<Component> ref() const { return {const_cast<Component*>(this), life_}; }
    template <class T>
    Ref<T> refAs() const {
        return {static_cast<T*>(const_cast<Component*>(this)), life_};
    }

    // Scheduled calls by name: run one of this component's registered methods once, after
    // `delay` seconds of game time. They survive deactivation and die with the component.
    void Invoke(std::string_view method, float delay);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking(std::string_view method) const;

    // Timed routines. The first step runs at once, up to the first co_await. A routine stops
    // when its object is deactivated or destroyed; a stopped routine never runs again.
    RoutineHandle StartRoutine(std::string_view name, Routine routine);
    RoutineHandle StartRoutine(std::string_view registeredName);
    void StopRoutine(std::string_view name);
    void StopAllRoutines();

    // Hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDestroy() {}
    // Input on this object (it needs a hit shape: a collider or a user-interface rectangle).
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    // Physics notifications, delivered after the step, once per begin.
    virtual void OnCollisionEnter2D(GameObject& /*other*/) {}
    virtual void OnTriggerEnter2D(GameObject& /*other*/) {}

private:
    friend class GameObject;
    friend class World;
    friend class SceneBuilder;
    GameObject* object_ = nullptr;
    LifeToken life_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyed_ = false;
};

}  // namespace zentik
