// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/core/Component.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Registry.hpp"
#include "platform/core/World.hpp"

namespace zentik {

// Holds the component's side of the lifecycle and passes timed work on to the world. SetEnabled
// runs Awake, OnEnable and OnDisable under the same awoken_ and enableCalled_ flags that
// GameObject uses when activity changes, so that each side can tell what the other has already
// run. Scheduled calls and routines are kept by the World under this component, which must
// therefore be attached to an object before they are used.
Component::Component() : life_(std::make_shared<const bool>(true)) {}
Component::~Component() = default;

const TypeInfo& Component::StaticType() {
    static TypeInfo& info = Registry::Define("Component", nullptr);
    return info;
}

Transform& Component::transform() const { return object_->transform; }
World& Component::world() const { return object_->world(); }

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Before the object is live only the flag is stored; GameObject::WakeUp later gives a disabled
    // component its Awake but not its OnEnable.
    if (!object_ || !object_->live_ || destroyed_) return;
    object_->world().TreeChanged();
    if (on && object_->activeInHierarchy()) {
        if (!awoken_) {
            // Set before the hook, so that an Awake that toggles the component cannot start itself
            // again.
            awoken_ = true;
            Awake();
        }
        if (!enableCalled_) {
            enableCalled_ = true;
            OnEnable();
        }
    } else if (!on && enableCalled_) {
        enableCalled_ = false;
        OnDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && object_ && object_->activeInHierarchy();
}

void Component::Invoke(std::string_view method, float delay) { world().ScheduleCall(*this, method, delay); }
void Component::CancelInvoke() { world().CancelCalls(*this); }
void Component::CancelInvoke(std::string_view method) { world().CancelCalls(*this, method); }
bool Component::IsInvoking(std::string_view method) const { return world().HasCall(*this, method); }

RoutineHandle Component::StartRoutine(std::string_view name, Routine routine) {
    return world().StartRoutine(*this, name, std::move(routine));
}

RoutineHandle Component::StartRoutine(std::string_view registeredName) {
    // An unknown name is logged and gives an empty handle; no routine is started.
    const auto* factory = type().FindRoutine(registeredName);
    if (!factory) {
        LogError("StartRoutine: " + type().name + " has no routine '" + std::string(registeredName) + "'");
        return {};
    }
    return world().StartRoutine(*this, registeredName, (*factory)(*this));
}

void Component::StopRoutine(std::string_view name) { world().StopRoutines(*this, name); }
void Component::StopAllRoutines() { world().StopRoutines(*this); }

}  // namespace zentik
