// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// 2D physics components: a Rigidbody2D makes its object a simulated body, colliders give it
// shapes. A collider on an object without a Rigidbody2D is a static body (a wall, a floor, a
// trigger zone). docs/physics-animation-particles.md has the scene fields.
//
// Who moves whom:
//   - dynamic bodies move their objects (world position and z rotation, after every step);
//   - static and kinematic bodies follow their objects (tweens, code); a kinematic body moved
//     that way travels there with a velocity, so it pushes dynamic bodies on its way;
//   - moving the object of a dynamic body by code teleports the body (its velocity stays).
// Contacts: OnCollisionEnter2D / OnTriggerEnter2D run on the enabled components of both
// objects once when they begin to touch, after the step (a handler may create, move or
// destroy objects). Sizes follow the object's lossy scale; angles are degrees.
#include <string>
#include <vector>

#include "platform/box2d/Box2DWorld.hpp"
#include "platform/core/Registry.hpp"
#include "platform/input/Input.hpp"

namespace zentik {

class PhysicsWorld2D;

enum class BodyType2D { Dynamic, Kinematic, Static };

struct PhysicsMaterial2D {
    float friction = 0.4f;
    float bounciness = 0;  // restitution: 0 stops dead, 1 bounces back at full speed
};

// A polygon's points in the object's local units: a convex outline of 3 to 8 points (the
// outline's convex hull is used).
struct Outline2D : std::vector<Vec2> {
    using std::vector<Vec2>::vector;
    using std::vector<Vec2>::operator=;
};

class Rigidbody2D : public Component {
    ZENTIK_COMPONENT(Rigidbody2D, Component)
public:
    // These fields are read before every step, so code may change them at any time.
    BodyType2D bodyType = BodyType2D::Dynamic;
    float gravityScale = 1;
    float mass = 0;  // 0: from the colliders' areas (density 1)
    float linearDrag = 0;
    float angularDrag = 0.05f;
    bool fixedRotation = false;
    // Velocity at the start, from the scene (world units per second, degrees per second).
    Vec2 startVelocity{0, 0};
    float startAngularVelocity = 0;

    bool isKinematic() const { return bodyType == BodyType2D::Kinematic; }
    // Kinematic, or back to dynamic.
    void SetKinematic(bool kinematic);
    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    float angularVelocity() const;  // degrees per second, counter-clockwise
    void SetAngularVelocity(float degreesPerSecond);
    void AddForce(Vec2 force);
    void AddImpulse(Vec2 impulse);

    void Awake() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld2D;
    PhysicsWorld2D* physics_ = nullptr;
    box2d::BodyId body_ = nullptr;
    Vec2 pendingVelocity_{0, 0};  // until the body exists; a kinematic body's own velocity
    float pendingAngular_ = 0;
};

class Collider2D : public HitShape {
    ZENTIK_COMPONENT(Collider2D, HitShape)
public:
    bool isTrigger = false;
    Vec2 offset{0, 0};
    PhysicsMaterial2D material;
    float density = 1;

    // The shape in body coordinates (origin at the object, its z rotation, its lossy scale).
    box2d::ShapeDef BodyShape() const;
    // Is a world point inside the shape? Shared by taps and tests.
    bool Contains(Vec2 worldPoint) const;

    bool HitTest(const PointerEvent& e) const override;
    // World layer; the sorting order of the object's drawing; nearer objects (smaller z) first.
    HitOrder hitOrder() const override;
    Vec2 ScreenCenter() const override;
    bool ScreenBounds(ScreenBox& out) const override;

    void Awake() override;
    void OnDestroy() override;

protected:
    virtual void DescribeShape(box2d::ShapeDef& shape, Vec2 scale) const = 0;

private:
    friend class PhysicsWorld2D;
    PhysicsWorld2D* physics_ = nullptr;
    box2d::ShapeId fixture_ = nullptr;
    box2d::ShapeDef applied_;
    bool warned_ = false;  // a degenerate shape is reported once
};

class CircleCollider2D : public Collider2D {
    ZENTIK_COMPONENT(CircleCollider2D, Collider2D)
public:
    float radius = 0.5f;

protected:
    void DescribeShape(box2d::ShapeDef& shape, Vec2 scale) const override;
};

class BoxCollider2D : public Collider2D {
    ZENTIK_COMPONENT(BoxCollider2D, Collider2D)
public:
    Vec2 size{1, 1};

protected:
    void DescribeShape(box2d::ShapeDef& shape, Vec2 scale) const override;
};

class PolygonCollider2D : public Collider2D {
    ZENTIK_COMPONENT(PolygonCollider2D, Collider2D)
public:
    Outline2D points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0, 0.5f}};

protected:
    void DescribeShape(box2d::ShapeDef& shape, Vec2 scale) const override;
};

// "dynamic", "kinematic" or "static".
template <>
struct FieldCodec<BodyType2D> {
    static void Read(const nlohmann::json& j, BodyType2D& out, LoadContext& ctx);
};

// {"friction": 0.4, "bounciness": 0.5}; either may be left out.
template <>
struct FieldCodec<PhysicsMaterial2D> {
    static void Read(const nlohmann::json& j, PhysicsMaterial2D& out, LoadContext& ctx);
};

// [[x, y], ...]: 3 to 8 points that enclose an area.
template <>
struct FieldCodec<Outline2D> {
    static void Read(const nlohmann::json& j, Outline2D& out, LoadContext& ctx);
};

}  // namespace zentik
