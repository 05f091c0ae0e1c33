// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The physics of one World: a Box2D world stepped at a fixed 1/60 s inside the frame (stage 8,
// after tweens and animation), made when the first Rigidbody2D or collider wakes and gone
// with the last of them (a scene change, the World's end).
//
// One step, in this order:
//   1. every body follows its components: made, enabled or disabled with its object, kind and
//      properties from its Rigidbody2D, shapes rebuilt where a collider or its scale changed,
//      and static/kinematic/teleported bodies placed where their objects are;
//   2. Box2D steps (its world is locked: contacts are only written down);
//   3. objects of dynamic (and self-moving kinematic) bodies take the bodies' positions;
//   4. contacts that began are delivered to both objects' components.
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/box2d/Box2DWorld.hpp"
#include "platform/core/FrameSystem.hpp"
#include "platform/core/GameObject.hpp"

namespace zentik {

class Rigidbody2D;
class Collider2D;

class PhysicsWorld2D : public FrameSystem {
public:
    static constexpr float kStep = 1.0f / 60.0f;
    // A long frame (a stall) runs at most this many steps; the rest of the time is dropped.
    static constexpr int kMaxStepsPerFrame = 8;
    static constexpr float kGravity = -9.81f;  // world units per second², straight down

    // The physics of `world`, made on first use.
    static PhysicsWorld2D& Of(World& world);
    // nullptr while `world` has no physics.
    static PhysicsWorld2D* Find(const World& world);

    void Step(World& world, float dt) override;
    // Every frame while there is a body: a body at rest wakes on a contact or a push.
    double NextWake(const World& world) const override;

    void SetGravity(Vec2 gravity) { engine_.SetGravity(gravity); }
    Vec2 gravity() const { return engine_.gravity(); }
    box2d::PhysicsEngine& engine() { return engine_; }
    long steps() const { return steps_; }
    size_t bodyCount() const { return bodies_.size(); }

    // From the components' Awake and OnDestroy.
    void Add(Rigidbody2D& rb);
    void Remove(Rigidbody2D& rb);
    void Add(Collider2D& c);
    void Remove(Collider2D& c);

private:
    struct Pose {
        Vec2 position{0, 0};
        float degrees = 0;
    };
    struct Body {
        uint64_t key = 0;
        GameObject* object = nullptr;  // alive while the body is: components leave in OnDestroy
        Rigidbody2D* rigidbody = nullptr;
        std::vector<Collider2D*> colliders;
        box2d::BodyId id = nullptr;
        box2d::BodyKind kind = box2d::BodyKind::Static;
        bool enabled = true;
        float gravityScale = 1, linearDrag = 0, angularDrag = 0, mass = 0;
        bool fixedRotation = false;
        bool massDirty = true;
        Pose placed;          // where the body and its object last agreed
        bool driven = false;  // a kinematic body travelling to where its object was moved
    };

    explicit PhysicsWorld2D(World& world);
    ~PhysicsWorld2D() override;
    Body& BodyFor(GameObject& o);
    void Forget(Body& b);
    void Sync(Body& b, int stepsLeft);
    void SyncShapes(Body& b, bool active);
    void FollowBody(Body& b, bool lastStep);
    void NoteContacts(const std::vector<box2d::ContactChange>& changes);
    void Deliver();
    void RetireIfUnused();
    static Pose ReadPose(const GameObject& o);

    World& world_;
    box2d::PhysicsEngine engine_;
    std::map<uint64_t, Body> bodies_;  // by key: the order bodies were made, for reproducible runs
    std::unordered_map<const GameObject*, uint64_t> byObject_;
    // Object pairs (smaller key first, trigger or not) and how many of their shape pairs touch:
    // a begin is delivered only when the first one starts.
    std::map<std::tuple<uint64_t, uint64_t, bool>, int> touching_;
    struct Begin {
        Ref<GameObject> a, b;
        bool trigger;
    };
    std::vector<Begin> begins_;
    uint64_t nextKey_ = 1;
    float accumulator_ = 0;
    long steps_ = 0;
    bool stepping_ = false;
};

}  // namespace zentik
