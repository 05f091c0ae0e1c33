// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/physics/PhysicsWorld2D.hpp"

#include <limits>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Physics2D.hpp"

namespace zentik {

namespace {

// Runs the physics of each World in fixed steps and keeps bodies and scene objects in agreement.
// Of finds or makes the instance through this map, and the components' Add and Remove fill and
// empty its body records. Step turns frame time into whole steps; in each, Sync carries component
// changes to the engine, the engine advances, FollowBody writes poses back, and Deliver calls the
// contact handlers. Handlers run last because they may add or remove bodies, which must not happen
// while the records are being iterated. When the last record goes, the instance deletes itself.
std::unordered_map<const World*, PhysicsWorld2D*>& Instances() {
    static std::unordered_map<const World*, PhysicsWorld2D*> instances;
    return instances;
}

// The difference a - b of two angles in degrees, in (-180, 180].
float AngleDelta(float a, float b) {
    // For 10 and 350, fmod gives -340 and the correction 20, the short way round. Exactly -180
    // becomes 180, so a half turn has one result.
    float d = std::fmod(a - b, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

box2d::BodyKind KindOf(const Rigidbody2D* rb) {
    // Colliders without a Rigidbody2D form a static body.
    if (!rb) return box2d::BodyKind::Static;
    switch (rb->bodyType) {
        case BodyType2D::Dynamic:
            return box2d::BodyKind::Dynamic;
        case BodyType2D::Kinematic:
            return box2d::BodyKind::Kinematic;
        case BodyType2D::Static:
            return box2d::BodyKind::Static;
    }
    return box2d::BodyKind::Static;
}

// Smaller differences between an object and its last agreed pose are not taken as moves.
// FollowBody writes back at a tenth of these limits.
constexpr float kSamePosition = 1e-4f;
constexpr float kSameAngle = 1e-3f;

}  // namespace

PhysicsWorld2D& PhysicsWorld2D::Of(World& world) {
    auto& all = Instances();
    auto it = all.find(&world);
    if (it != all.end()) return *it->second;
    // The instance owns itself: the map and the World get plain pointers, and RetireIfUnused takes
    // it out of both before deleting it.
    auto* p = new PhysicsWorld2D(world);
    all[&world] = p;
    world.AddSystem(Stage::Physics, p);
    return *p;
}

PhysicsWorld2D* PhysicsWorld2D::Find(const World& world) {
    auto& all = Instances();
    auto it = all.find(&world);
    return it == all.end() ? nullptr : it->second;
}

PhysicsWorld2D::PhysicsWorld2D(World& world) : world_(world), engine_(Vec2(0, kGravity)) {}

PhysicsWorld2D::~PhysicsWorld2D() = default;

// May delete this object, so callers must not touch a member afterwards; Forget and Step call it
// as their last action.
void PhysicsWorld2D::RetireIfUnused() {
    // The last body is gone (a scene change, the World's end): so is the physics. Never in
    // the middle of a step: a contact handler may load a scene.
    if (!bodies_.empty() || stepping_) return;
    world_.RemoveSystem(this);
    Instances().erase(&world_);
    delete this;
}

PhysicsWorld2D::Body& PhysicsWorld2D::BodyFor(GameObject& o) {
    auto it = byObject_.find(&o);
    if (it != byObject_.end()) return bodies_.at(it->second);
    // Keys only grow and are not reused, so a contact change naming a destroyed body cannot match
    // a newer one. The engine gets the key in CreateBody and reports contacts by it.
    const uint64_t key = nextKey_++;
    Body& b = bodies_[key];
    b.key = key;
    b.object = &o;
    byObject_[&o] = key;
    return b;
}

void PhysicsWorld2D::Add(Rigidbody2D& rb) {
    Body& b = BodyFor(rb.gameObject());
    if (b.rigidbody && b.rigidbody != &rb)
        LogWarning("'" + rb.gameObject().path() + "' has two Rigidbody2D components; the second is ignored");
    else
        b.rigidbody = &rb;
    rb.body_ = nullptr;  // the next step hands it the body, with its starting velocity
}

void PhysicsWorld2D::Remove(Rigidbody2D& rb) {
    rb.physics_ = nullptr;
    rb.body_ = nullptr;
    auto it = byObject_.find(&rb.gameObject());
    if (it == byObject_.end()) return;
    Body& b = bodies_.at(it->second);
    if (b.rigidbody == &rb) {
        b.rigidbody = nullptr;
        // Without its Rigidbody2D the body lives on for its colliders, as a static one, and its
        // mass is worked out again.
        b.massDirty = true;
    }
    Forget(b);
}

void PhysicsWorld2D::Add(Collider2D& c) {
    Body& b = BodyFor(c.gameObject());
    b.colliders.push_back(&c);
}

void PhysicsWorld2D::Remove(Collider2D& c) {
    c.physics_ = nullptr;
    auto it = byObject_.find(&c.gameObject());
    if (it == byObject_.end()) return;
    Body& b = bodies_.at(it->second);
    // The shape must leave the engine while the body still exists, because Forget below may
    // destroy that body.
    if (c.fixture_ && b.id) engine_.RemoveShape(b.id, c.fixture_);
    c.fixture_ = nullptr;
    std::erase(b.colliders, &c);
    b.massDirty = true;
    Forget(b);
}

// Drops a record once neither a Rigidbody2D nor a collider uses it. The reference b is dead after
// the erase, and the whole instance may be gone on return.
void PhysicsWorld2D::Forget(Body& b) {
    if (b.rigidbody || !b.colliders.empty()) return;
    if (b.id) engine_.DestroyBody(b.id);
    byObject_.erase(b.object);
    bodies_.erase(b.key);
    RetireIfUnused();
}

PhysicsWorld2D::Pose PhysicsWorld2D::ReadPose(const GameObject& o) {
    const Vec3 p = o.transform.position();
    return {{p.x, p.y}, o.transform.eulerAngles().z};
}

void PhysicsWorld2D::SyncShapes(Body& b, bool active) {
    for (Collider2D* c : b.colliders) {
        const bool want = active && c->enabled();
        box2d::ShapeDef shape;
        if (want) shape = c->BodyShape();
        // applied_ holds the description the fixture was built from, so any difference, such as a
        // new scale or friction, removes the old shape here and the next block adds the new one.
        if (c->fixture_ && (!want || !(shape == c->applied_))) {
            engine_.RemoveShape(b.id, c->fixture_);
            c->fixture_ = nullptr;
            b.massDirty = true;
        }
        if (want && !c->fixture_) {
            c->fixture_ = engine_.AddShape(b.id, shape);
            c->applied_ = shape;
            b.massDirty = true;
            // A null fixture means the engine refused the shape. It is tried again at each step,
            // but warned_ keeps the log to one line until a shape succeeds.
            if (!c->fixture_ && !c->warned_) {
                c->warned_ = true;
                LogWarning("'" + c->gameObject().path() + "': " + c->type().name +
                           " has no area at this size; it does not collide");
            }
            if (c->fixture_) c->warned_ = false;
        }
    }
}

// Brings one body in line with its object and components before a step. The order matters: the
// body must exist before it gets shapes, and the shapes must be in place before the mass is set.
void PhysicsWorld2D::Sync(Body& b, int stepsLeft) {
    GameObject& o = *b.object;
    const bool active = o.activeInHierarchy();
    // A body put out of the world with its inactive object waits for it: nothing to follow.
    if (!active && b.id && !b.enabled && (!b.rigidbody || b.rigidbody->body_ == b.id)) return;
    const box2d::BodyKind kind = KindOf(b.rigidbody);
    const Pose now = ReadPose(o);
    const float rad = glm::radians(now.degrees);
    if (!b.id) {
        b.id = engine_.CreateBody(b.key, kind, now.position, rad);
        b.kind = kind;
        // A new body starts at the object's pose, so the move test below finds no difference.
        b.placed = now;
        if (b.rigidbody) {
            engine_.SetVelocity(b.id, b.rigidbody->pendingVelocity_);
            engine_.SetAngularVelocity(b.id, glm::radians(b.rigidbody->pendingAngular_));
        }
    }
    if (b.rigidbody && b.rigidbody->body_ != b.id) {
        // A Rigidbody2D added to an object whose colliders already made a body.
        b.rigidbody->body_ = b.id;
        engine_.SetVelocity(b.id, b.rigidbody->pendingVelocity_);
        engine_.SetAngularVelocity(b.id, glm::radians(b.rigidbody->pendingAngular_));
    }
    if (active != b.enabled) {
        engine_.SetEnabled(b.id, active);
        b.enabled = active;
    }
    if (!active) return;
    if (kind != b.kind) {
        engine_.SetKind(b.id, kind);
        b.kind = kind;
        b.massDirty = true;
        if (kind == box2d::BodyKind::Kinematic && b.rigidbody) {
            // Taken in hand: a body made kinematic stops where it is.
            b.rigidbody->pendingVelocity_ = {0, 0};
            b.rigidbody->pendingAngular_ = 0;
            engine_.SetVelocity(b.id, {0, 0});
            engine_.SetAngularVelocity(b.id, 0);
        }
    }
    SyncShapes(b, active);
    if (const Rigidbody2D* rb = b.rigidbody) {
        // The record's copies limit engine calls to real changes, although the fields are compared
        // before each step.
        if (rb->gravityScale != b.gravityScale) engine_.SetGravityScale(b.id, b.gravityScale = rb->gravityScale);
        if (rb->linearDrag != b.linearDrag || rb->angularDrag != b.angularDrag)
            engine_.SetDamping(b.id, b.linearDrag = rb->linearDrag, b.angularDrag = rb->angularDrag);
        if (rb->fixedRotation != b.fixedRotation) engine_.SetFixedRotation(b.id, b.fixedRotation = rb->fixedRotation);
        if (rb->mass != b.mass) b.massDirty = true;
    }
    if (b.massDirty) {
        b.mass = b.rigidbody ? b.rigidbody->mass : 0;
        // Done after SyncShapes, since mass 0 is worked out from the shapes' areas.
        engine_.SetMass(b.id, b.mass);
        b.massDirty = false;
    }

    const bool moved = glm::length(now.position - b.placed.position) > kSamePosition ||
                       std::abs(AngleDelta(now.degrees, b.placed.degrees)) > kSameAngle;
    // placed is the pose FollowBody last wrote or accepted, so movement by the simulation itself
    // does not count as a move by code.
    if (!moved) return;
    switch (kind) {
        case box2d::BodyKind::Static:
            engine_.SetTransform(b.id, now.position, rad);
            b.placed = now;
            break;
        case box2d::BodyKind::Dynamic:
            // Code put the object somewhere: the body goes there at once, keeping its velocity.
            engine_.SetTransform(b.id, now.position, rad);
            engine_.Wake(b.id);
            b.placed = now;
            break;
        case box2d::BodyKind::Kinematic: {
            // Travel to the object over the rest of this frame's steps, so that the body
            // pushes what is in its way.
            const float t = static_cast<float>(std::max(1, stepsLeft)) * kStep;
            const Vec2 at = engine_.Position(b.id);
            const float turn = AngleDelta(now.degrees, glm::degrees(engine_.Angle(b.id)));
            engine_.SetVelocity(b.id, (now.position - at) / t);
            engine_.SetAngularVelocity(b.id, glm::radians(turn) / t);
            engine_.Wake(b.id);
            b.driven = true;
            break;
        }
    }
}

void PhysicsWorld2D::FollowBody(Body& b, bool lastStep) {
    if (!b.id || !b.enabled) return;
    if (b.kind == box2d::BodyKind::Static) return;
    GameObject& o = *b.object;
    if (b.driven) {
        if (!lastStep) return;  // still on its way; the next step aims again
        const Pose target = ReadPose(o);
        // Sets the exact pose at the end of the trip, removing what rounding or a changed target
        // left over.
        engine_.SetTransform(b.id, target.position, glm::radians(target.degrees));
        const Vec2 own = b.rigidbody ? b.rigidbody->pendingVelocity_ : Vec2(0, 0);
        // The travel velocity must not outlast the trip, or the body would drift on; it returns to
        // the velocity set by code, zero by default.
        engine_.SetVelocity(b.id, own);
        engine_.SetAngularVelocity(b.id, b.rigidbody ? glm::radians(b.rigidbody->pendingAngular_) : 0);
        b.placed = target;
        b.driven = false;
        return;
    }
    const Vec2 p = engine_.Position(b.id);
    const float degrees = glm::degrees(engine_.Angle(b.id));
    const Vec3 current = o.transform.position();
    // The transform is written only for a noticeable change, and z is kept because the simulation
    // is flat.
    if (glm::length(Vec2(current) - p) > kSamePosition * 0.1f) o.transform.SetPosition({p.x, p.y, current.z});
    const Vec3 euler = o.transform.eulerAngles();
    if (std::abs(AngleDelta(euler.z, degrees)) > kSameAngle * 0.1f)
        o.transform.SetRotation(QuatFromEuler({euler.x, euler.y, degrees}));
    // Read back what the object now says, so that rounding is not taken for a move.
    b.placed = ReadPose(o);
}

void PhysicsWorld2D::NoteContacts(const std::vector<box2d::ContactChange>& changes) {
    for (const auto& c : changes) {
        // Ordering the two keys makes A-B and B-A the same pair. Trigger and solid contacts are
        // counted apart, so one pair can begin both.
        const auto key = std::make_tuple(std::min(c.bodyA, c.bodyB), std::max(c.bodyA, c.bodyB), c.sensor);
        if (!c.begin) {
            auto it = touching_.find(key);
            if (it != touching_.end() && --it->second <= 0) touching_.erase(it);
            continue;
        }
        // A box landing on a floor made of two shapes raises the count to 1, then 2; only the
        // first is announced. The pair is announced again after the count has returned to 0.
        if (touching_[key]++ > 0) continue;  // the objects already touch through other shapes
        auto a = bodies_.find(c.bodyA);
        auto b = bodies_.find(c.bodyB);
        if (a == bodies_.end() || b == bodies_.end()) continue;
        // References are stored because handlers run later, when either object may already be
        // destroyed.
        begins_.push_back({a->second.object->ref(), b->second.object->ref(), c.sensor});
    }
}

namespace {
void Notify(GameObject& self, GameObject& other, bool trigger) {
    // Handles, not pointers: a handler may destroy components, objects or the whole scene.
    std::vector<Ref<Component>> targets;
    for (Component* c : self.GetComponents<Component>()) targets.push_back(c->ref());
    const Ref<GameObject> otherRef = other.ref();
    for (auto& r : targets) {
        Component* c = r.get();
        // Checked again before each call, since an earlier handler may have destroyed or disabled
        // this component or destroyed the other object.
        if (!c || !otherRef || !c->isActiveAndEnabled()) continue;
        if (trigger)
            c->OnTriggerEnter2D(other);
        else
            c->OnCollisionEnter2D(other);
    }
}
}  // namespace

void PhysicsWorld2D::Deliver() {
    // The list is moved out first, so a handler that reaches this object cannot disturb the loop.
    auto begins = std::move(begins_);
    begins_.clear();
    for (auto& e : begins) {
        if (GameObject* a = e.a.get(); a && e.b) Notify(*a, *e.b, e.trigger);
        // Both sides are looked up again, because the handlers called for the first object may
        // have destroyed either one.
        if (GameObject* b = e.b.get(); b && e.a) Notify(*b, *e.a, e.trigger);
    }
}

double PhysicsWorld2D::NextWake(const World& world) const {
    return bodies_.empty() ? std::numeric_limits<double>::infinity() : world.time();
}

void PhysicsWorld2D::Step(World&, float dt) {
    accumulator_ += dt;
    // The small addition lets a frame that falls just short of a whole step through rounding still
    // count it: 0.05 s gives 3 steps.
    int n = static_cast<int>(std::floor((accumulator_ + 1e-5f) / kStep));
    if (n <= 0) return;
    // The remainder carries over to the next frame. The addition above can make it slightly
    // negative, hence the limit at 0.
    accumulator_ = std::max(0.0f, accumulator_ - static_cast<float>(n) * kStep);
    // A stall of 0.5 s would need 30 steps; 8 run and the rest is dropped, so slow frames do not
    // pile up more work.
    if (n > kMaxStepsPerFrame) {
        n = kMaxStepsPerFrame;
        accumulator_ = 0;
    }
    // Keeps RetireIfUnused from deleting this object while the loop runs, even if a handler
    // removes the last body.
    stepping_ = true;
    for (int i = 0; i < n && !bodies_.empty(); ++i) {
        // Contacts ended by bodies destroyed since the last step are real ends.
        NoteContacts(engine_.TakeContactChanges());
        // Ends caused by rebuilding a shape or changing a body's kind are counted only after
        // the step: a shape that is rebuilt while it rests on something does not begin anew.
        for (auto& [key, b] : bodies_) Sync(b, n - i);
        auto rebuilt = engine_.TakeContactChanges();
        engine_.Step(kStep);
        ++steps_;
        NoteContacts(engine_.TakeContactChanges());
        // Ends from rebuilding come after the step's new begins: a resting shape's count goes 1,
        // 2, 1 and never reaches 0. In the other order it would go 1, 0, 1 and announce a second
        // begin.
        NoteContacts(rebuilt);
        // Only the last step of the frame ends a kinematic trip; the earlier ones leave the body
        // travelling.
        for (auto& [key, b] : bodies_) FollowBody(b, i == n - 1);
        Deliver();
    }
    stepping_ = false;
    // Does the retirement that was held back while stepping_ was set.
    RetireIfUnused();
}

}  // namespace zentik
