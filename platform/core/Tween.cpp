// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/core/Tween.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/core/Tintable.hpp"
#include "platform/core/Trace.hpp"
#include "platform/core/World.hpp"

namespace zentik {

// Animates properties of game objects, or a caller's own float, from a start value to a target
// over time. The static Tween helpers fill in a Data record and hand it to TweenEngine::Add, which
// appends it under a growing id and returns a TweenRef that finds the record by that id for later
// settings. Step then drives each record: it uses up the delay, lets Begin read the start value,
// and has Apply write the eased value until the last leg ends. Ended records are only marked dead
// while Step runs, and Compact erases them afterwards, so callbacks may add or cancel tweens in
// the middle of a step.
const char* TweenPropertyName(TweenProperty p) {
    switch (p) {
        case TweenProperty::Move:
            return "move";
        case TweenProperty::MoveLocal:
            return "moveLocal";
        case TweenProperty::MoveX:
            return "moveX";
        case TweenProperty::MoveY:
            return "moveY";
        case TweenProperty::MoveZ:
            return "moveZ";
        case TweenProperty::MoveLocalX:
            return "moveLocalX";
        case TweenProperty::MoveLocalY:
            return "moveLocalY";
        case TweenProperty::MoveLocalZ:
            return "moveLocalZ";
        case TweenProperty::Scale:
            return "scale";
        case TweenProperty::Rotate:
            return "rotate";
        case TweenProperty::RotateAround:
            return "rotateAround";
        case TweenProperty::Alpha:
            return "alpha";
        case TweenProperty::Color:
            return "color";
        case TweenProperty::Value:
            return "value";
    }
    // Reached only for a number that matches no enumerator.
    return "value";
}

// --- TweenRef ---

TweenRef& TweenRef::Delay(float seconds) {
    // A default-made handle has no engine, and Find gives null for a tween that has ended, so each
    // setter here quietly does nothing in those cases. A new delay replaces what is left of the
    // old one; a negative one counts as 0.
    if (auto* d = engine_ ? engine_->Find(id_) : nullptr)
        if (!d->started) d->delay = std::max(0.0f, seconds);
    return *this;
}
TweenRef& TweenRef::SetEase(Ease ease) {
    if (auto* d = engine_ ? engine_->Find(id_) : nullptr) d->ease = ease;
    return *this;
}
TweenRef& TweenRef::PingPong(int roundTrips) {
    // Any negative count is stored as -1, which Step reads as endless; 0 turns ping-pong off.
    if (auto* d = engine_ ? engine_->Find(id_) : nullptr) d->roundTrips = roundTrips < 0 ? -1 : roundTrips;
    return *this;
}
TweenRef& TweenRef::OnStart(std::function<void()> action) {
    // Replaces an earlier action. Step looks at it just once, right after Begin, so setting it on
    // a tween that has started has no effect.
    if (auto* d = engine_ ? engine_->Find(id_) : nullptr) d->onStart = std::move(action);
    return *this;
}
TweenRef& TweenRef::OnComplete(std::function<void()> action) {
    if (auto* d = engine_ ? engine_->Find(id_) : nullptr) d->onComplete = std::move(action);
    return *this;
}
TweenRef& TweenRef::DestroyOnComplete() {
    // Acted on only when the tween runs to its end in Step; cancelling it leaves the object alone,
    // even when completions are asked for.
    if (auto* d = engine_ ? engine_->Find(id_) : nullptr) d->destroyOnComplete = true;
    return *this;
}
// True from the moment the tween is added, so also during its delay, and already false inside its
// own completion action.
bool TweenRef::active() const { return engine_ && engine_->Find(id_) != nullptr; }

// --- Tween (static helpers on the current world) ---

namespace {
// Shared by the helpers that animate an object. The start value is left unset for Begin to read,
// and hasTarget lets Step tell an object that has gone from a tween that never had one. A negative
// time becomes 0, which reaches the target on the tween's first active step.
TweenRef Make(GameObject& o, TweenProperty p, glm::vec4 to, float time) {
    TweenEngine::Data d;
    d.property = p;
    d.target = o.ref();
    d.hasTarget = true;
    d.to = to;
    d.duration = std::max(0.0f, time);
    return o.world().tweens().Add(std::move(d));
}
}  // namespace

TweenRef Tween::Move(GameObject& o, Vec3 to, float t) { return Make(o, TweenProperty::Move, {to, 0}, t); }
TweenRef Tween::MoveLocal(GameObject& o, Vec3 to, float t) { return Make(o, TweenProperty::MoveLocal, {to, 0}, t); }
// Single-number tweens keep their value in the x slot whatever the axis; Begin and Apply pick the
// real axis from the property.
TweenRef Tween::MoveX(GameObject& o, float to, float t) { return Make(o, TweenProperty::MoveX, {to, 0, 0, 0}, t); }
TweenRef Tween::MoveY(GameObject& o, float to, float t) { return Make(o, TweenProperty::MoveY, {to, 0, 0, 0}, t); }
TweenRef Tween::MoveZ(GameObject& o, float to, float t) { return Make(o, TweenProperty::MoveZ, {to, 0, 0, 0}, t); }
TweenRef Tween::MoveLocalX(GameObject& o, float to, float t) {
    return Make(o, TweenProperty::MoveLocalX, {to, 0, 0, 0}, t);
}
TweenRef Tween::MoveLocalY(GameObject& o, float to, float t) {
    return Make(o, TweenProperty::MoveLocalY, {to, 0, 0, 0}, t);
}
TweenRef Tween::MoveLocalZ(GameObject& o, float to, float t) {
    return Make(o, TweenProperty::MoveLocalZ, {to, 0, 0, 0}, t);
}
TweenRef Tween::Scale(GameObject& o, Vec3 to, float t) { return Make(o, TweenProperty::Scale, {to, 0}, t); }
TweenRef Tween::Rotate(GameObject& o, Vec3 to, float t) { return Make(o, TweenProperty::Rotate, {to, 0}, t); }
TweenRef Tween::RotateAround(GameObject& o, Vec3 axis, float degrees, float t) {
    TweenRef r = Make(o, TweenProperty::RotateAround, {degrees, 0, 0, 0}, t);
    // The axis must be of unit length for angleAxis in Apply. A zero vector cannot be normalised,
    // so it falls back to z.
    if (auto* d = o.world().tweens().Find(r.id()))
        d->axis = glm::length(axis) > 0 ? glm::normalize(axis) : Vec3{0, 0, 1};
    return r;
}
TweenRef Tween::Alpha(GameObject& o, float to, float t) { return Make(o, TweenProperty::Alpha, {to, 0, 0, 0}, t); }
TweenRef Tween::ColorTo(GameObject& o, Color c, float t) {
    return Make(o, TweenProperty::Color, {c.r, c.g, c.b, c.a}, t);
}
TweenRef Tween::Value(GameObject* o, float from, float to, float t, std::function<void(float)> set) {
    TweenEngine::Data d;
    d.property = TweenProperty::Value;
    if (o) {
        d.target = o->ref();
        d.hasTarget = true;
    }
    // The caller gives the start value here, so Begin has nothing to read for this kind.
    d.from = {from, 0, 0, 0};
    d.to = {to, 0, 0, 0};
    d.duration = std::max(0.0f, t);
    d.setValue = std::move(set);
    // Added to the current world's engine, with or without an owner, so a current world must
    // exist.
    return World::current()->tweens().Add(std::move(d));
}
void Tween::Cancel(GameObject& o, bool run) { o.world().tweens().Cancel(o, run); }
void Tween::CancelAll(bool run) { World::current()->tweens().CancelAll(run); }
bool Tween::IsTweening(const GameObject& o) { return o.world().tweens().IsTweening(o); }

// --- TweenEngine ---

TweenRef TweenEngine::Add(Data d) {
    // Ids rise and records are only appended, which keeps the list sorted for Find. Appending may
    // move the records, so a Data pointer or reference must not be kept across an Add.
    d.id = nextId_++;
    tweens_.push_back(std::move(d));
    return {this, tweens_.back().id};
}

TweenEngine::Data* TweenEngine::Find(uint64_t id) {
    // Ids grow with the position in the list: a binary search.
    auto it = std::lower_bound(tweens_.begin(), tweens_.end(), id, [](const Data& d, uint64_t v) { return d.id < v; });
    // A dead record can still be in the list during a step; it is treated as gone.
    if (it == tweens_.end() || it->id != id || it->dead) return nullptr;
    return &*it;
}

// Tweens still in their delay are counted.
size_t TweenEngine::count() const {
    return std::count_if(tweens_.begin(), tweens_.end(), [](const Data& d) { return !d.dead; });
}

namespace {
Tintable* FirstTintable(GameObject& o) { return o.GetComponent<Tintable>(); }
}  // namespace

// Runs once, when the delay is over. Tweens step in the order they were added, so one that starts
// in the frame an earlier one ends reads the value that one has just written.
void TweenEngine::Begin(Data& d) {
    d.started = true;
    GameObject* o = d.target.get();
    if (o) {
        Transform& t = o->transform;
        switch (d.property) {
            case TweenProperty::Move:
                d.from = {t.position(), 0};
                break;
            case TweenProperty::MoveLocal:
                d.from = {t.localPosition, 0};
                break;
            case TweenProperty::MoveX:
                d.from.x = t.position().x;
                break;
            case TweenProperty::MoveY:
                d.from.x = t.position().y;
                break;
            case TweenProperty::MoveZ:
                d.from.x = t.position().z;
                break;
            case TweenProperty::MoveLocalX:
                d.from.x = t.localPosition.x;
                break;
            case TweenProperty::MoveLocalY:
                d.from.x = t.localPosition.y;
                break;
            case TweenProperty::MoveLocalZ:
                d.from.x = t.localPosition.z;
                break;
            case TweenProperty::Scale:
                d.from = {t.localScale, 0};
                break;
            case TweenProperty::Rotate:
                d.from = {t.localEulerAngles(), 0};
                break;
            case TweenProperty::RotateAround:
                d.startRotation = t.localRotation;
                break;
            case TweenProperty::Alpha: {
                Tintable* g = FirstTintable(*o);
                // The start comes from one component, though Apply writes to all of the object's
                // Tintables, so they share one value from the first write on.
                d.from.x = g ? g->color.a : 1.0f;
                break;
            }
            case TweenProperty::Color: {
                Tintable* g = FirstTintable(*o);
                const Color c = g ? g->color : Color{};
                d.from = {c.r, c.g, c.b, c.a};
                break;
            }
            case TweenProperty::Value:
                break;
        }
        if (d.property == TweenProperty::Rotate) {
            // Take the short way round unless the target asks for a full turn (e.g. 360).
            for (int i = 0; i < 3; ++i) {
                float& f = d.from[i];
                const float to = d.to[i];
                // Shifts the start by a turn, which is the same pose. From 10 to 350 the start
                // becomes 370 and the object turns -20 degrees; from 350 to 10 it becomes -10 and
                // turns +20. A target of 360 or more, or below 0, is taken literally.
                if (to >= 0 && to < 360 && std::abs(to - f) > 180) f += (to > f ? 360.0f : -360.0f);
            }
        }
        // An ownerless Value tween has no object path to report and writes no line.
        if (Trace::enabled())
            Trace::Emit("tween", {{"object", o->path()},
                                  {"name", TweenPropertyName(d.property)},
                                  {"phase", "start"},
                                  {"duration", d.duration}});
    }
}

void TweenEngine::Apply(Data& d, float e) {
    // Handled before the target is looked up, since a Value tween may have no object.
    if (d.property == TweenProperty::Value) {
        if (d.setValue) d.setValue(d.from.x + (d.to.x - d.from.x) * e);
        return;
    }
    GameObject* o = d.target.get();
    if (!o) return;
    Transform& t = o->transform;
    const glm::vec4 v = d.from + (d.to - d.from) * e;
    switch (d.property) {
        case TweenProperty::Move:
            t.SetPosition(Vec3(v));
            break;
        case TweenProperty::MoveLocal:
            t.localPosition = Vec3(v);
            break;
        case TweenProperty::MoveX: {
            // The position is read afresh on each step and only one axis replaced, so tweens on
            // the other axes can run at the same time.
            Vec3 p = t.position();
            p.x = v.x;
            t.SetPosition(p);
            break;
        }
        case TweenProperty::MoveY: {
            Vec3 p = t.position();
            p.y = v.x;
            t.SetPosition(p);
            break;
        }
        case TweenProperty::MoveZ: {
            Vec3 p = t.position();
            p.z = v.x;
            t.SetPosition(p);
            break;
        }
        case TweenProperty::MoveLocalX:
            t.localPosition.x = v.x;
            break;
        case TweenProperty::MoveLocalY:
            t.localPosition.y = v.x;
            break;
        case TweenProperty::MoveLocalZ:
            t.localPosition.z = v.x;
            break;
        case TweenProperty::Scale:
            t.localScale = Vec3(v);
            break;
        case TweenProperty::Rotate:
            t.SetLocalEulerAngles(Vec3(v));
            break;
        case TweenProperty::RotateAround:
            // Worked out from the stored start rotation each time, so rounding does not build up.
            // Multiplying on the right makes the axis a local one, and angles past 360 give whole
            // extra turns.
            t.localRotation = d.startRotation * glm::angleAxis(glm::radians(d.to.x * e), d.axis);
            break;
        case TweenProperty::Alpha:
            for (Tintable* g : o->GetComponents<Tintable>()) g->color.a = v.x;
            break;
        case TweenProperty::Color:
            for (Tintable* g : o->GetComponents<Tintable>()) g->color = {v.x, v.y, v.z, v.w};
            break;
        case TweenProperty::Value:
            break;
    }
}

void TweenEngine::Step(float dt) {
    ++stepping_;
    // Callbacks may append records, so the loop stops at the old size and goes by index. Nothing
    // is erased while stepping_ is above 0, so index i keeps meaning the same tween.
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        if (tweens_[i].dead) continue;
        if (tweens_[i].hasTarget && !tweens_[i].target) {  // the object is gone: end silently
            tweens_[i].dead = true;
            continue;
        }
        float step = dt;
        if (!tweens_[i].started) {
            if (tweens_[i].delay > step) {
                tweens_[i].delay -= step;
                continue;
            }
            // The part of the frame left after the delay counts towards the animation: with 0.01 s
            // of delay left and a 0.016 s frame, the tween starts 0.006 s in.
            step -= tweens_[i].delay;
            tweens_[i].delay = 0;
            Begin(tweens_[i]);
            if (tweens_[i].onStart) {
                auto action = tweens_[i].onStart;  // a copy: the action may add tweens
                action();
                // The start action may have cancelled this very tween.
                if (tweens_[i].dead) continue;
            }
        }
        tweens_[i].elapsed += step;
        {
            Data& d = tweens_[i];
            // A zero duration counts as complete at once, which also avoids dividing by zero.
            const float raw = d.duration <= 0 ? 1.0f : std::min(1.0f, d.elapsed / d.duration);
            // Odd legs of a ping-pong run backwards.
            const bool backwards = d.legsDone % 2 == 1;
            // Running back feeds 1 - raw to the ease, so the return retraces the same curve: a
            // quarter of the way back gives the value at 0.75.
            Apply(d, Evaluate(d.ease, backwards ? 1.0f - raw : raw));  // a custom setter may add tweens
        }
        // Fetched again, because the setter may have grown the list and moved the records.
        Data& d = tweens_[i];
        const bool legEnded = d.duration <= 0 || d.elapsed >= d.duration;
        if (d.dead || !legEnded) continue;
        if (d.roundTrips != 0) {
            ++d.legsDone;
            // A round trip is two legs: with roundTrips 1, the first end gives legsDone 1 and the
            // tween turns back, the second gives 2 and it finishes at its start value.
            const bool finished = d.roundTrips > 0 && d.legsDone >= 2 * d.roundTrips;
            if (!finished) {
                // Time past the end of the leg carries over, so 1.02 s into a 1 s leg the next
                // begins at 0.02 s and the rhythm does not drift.
                d.elapsed = d.duration > 0 ? std::fmod(d.elapsed, d.duration) : 0;
                continue;
            }
        }
        // Marked dead before the action runs, so a Cancel made inside it cannot run the completion
        // a second time. What is needed afterwards is copied out first, as the action may add
        // tweens and leave d dangling.
        d.dead = true;
        auto complete = std::move(d.onComplete);
        const bool destroy = d.destroyOnComplete;
        Ref<GameObject> target = d.target;
        if (Trace::enabled() && target)
            Trace::Emit("tween",
                        {{"object", target->path()}, {"name", TweenPropertyName(d.property)}, {"phase", "end"}});
        if (complete) complete();
        // The target is looked up again, since the completion action may already have done away
        // with the object.
        if (destroy)
            if (GameObject* o = target.get()) o->world().Destroy(*o);
    }
    --stepping_;
    Compact();
}

void TweenEngine::Compact() {
    // Does nothing while a step is under way, as erasing would shift the records under its index.
    // Step calls it again at its end.
    if (stepping_) return;
    std::erase_if(tweens_, [](const Data& d) { return d.dead; });
}

// Marks the matching tweens and moves their actions out first, then runs the actions once the loop
// is over, so these may add or cancel tweens freely. The property stays at its last written value,
// and no end line is traced.
void TweenEngine::Cancel(const GameObject& o, bool runCompletions) {
    std::vector<std::function<void()>> completions;
    for (auto& d : tweens_) {
        if (d.dead || d.target.get() != &o) continue;
        d.dead = true;
        if (runCompletions && d.onComplete) completions.push_back(std::move(d.onComplete));
    }
    Compact();
    for (auto& c : completions) c();
}

void TweenEngine::CancelAll(bool runCompletions) {
    std::vector<std::function<void()>> completions;
    for (auto& d : tweens_) {
        if (d.dead) continue;
        d.dead = true;
        if (runCompletions && d.onComplete) completions.push_back(std::move(d.onComplete));
    }
    Compact();
    // Tweens made by these actions are kept, since the marking is already finished.
    for (auto& c : completions) c();
}

bool TweenEngine::IsTweening(const GameObject& o) const {
    // A tween waiting out its delay counts too.
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const Data& d) { return !d.dead && d.target.get() == &o; });
}

}  // namespace zentik
