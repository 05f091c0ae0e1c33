// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The door to Box2D: bodies, shapes on them, a step, and the contacts that began or ended.
// Only platform/box2d includes Box2D's headers; everyone else sees the opaque handles below.
//
// Units are world units (metres to Box2D) and radians. Bodies carry a key of their owner's
// choosing, and contact changes name the two bodies by those keys, so a change that refers
// to a body already gone is harmless to the owner.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.hpp"

class b2Body;
class b2Fixture;

namespace zentik::box2d {

enum class BodyKind { Static, Kinematic, Dynamic };

using BodyId = b2Body*;
using ShapeId = b2Fixture*;

// A shape in body coordinates.
struct ShapeDef {
    enum class Type { Circle, Box, Polygon };
    Type type = Type::Circle;
    Vec2 center{0, 0};          // circle and box
    float radius = 0.5f;        // circle
    Vec2 halfSize{0.5f, 0.5f};  // box
    std::vector<Vec2> points;   // polygon: a convex outline of 3 to kMaxPolygonPoints points
    float density = 1;
    float friction = 0.4f;
    float restitution = 0;
    bool sensor = false;
    bool operator==(const ShapeDef&) const = default;
};

inline constexpr int kMaxPolygonPoints = 8;
// Shapes smaller than this (a radius, a half side, an outline's area) are refused.
inline constexpr float kMinShapeSize = 0.005f;

struct ContactChange {
    bool begin = true;  // false: the contact ended
    uint64_t bodyA = 0, bodyB = 0;
    bool sensor = false;  // one of the two shapes is a sensor (a trigger)
};

class PhysicsEngine {
public:
    explicit PhysicsEngine(Vec2 gravity);
    ~PhysicsEngine();
    PhysicsEngine(const PhysicsEngine&) = delete;
    PhysicsEngine& operator=(const PhysicsEngine&) = delete;

    void SetGravity(Vec2 gravity);
    Vec2 gravity() const;

    BodyId CreateBody(uint64_t key, BodyKind kind, Vec2 position, float angle);
    void DestroyBody(BodyId body);
    // nullptr when the shape is degenerate (too small, or an outline with no area).
    ShapeId AddShape(BodyId body, const ShapeDef& shape);
    void RemoveShape(BodyId body, ShapeId shape);

    void SetKind(BodyId body, BodyKind kind);
    void SetEnabled(BodyId body, bool enabled);
    void SetTransform(BodyId body, Vec2 position, float angle);
    Vec2 Position(BodyId body) const;
    float Angle(BodyId body) const;
    Vec2 Velocity(BodyId body) const;
    void SetVelocity(BodyId body, Vec2 velocity);
    float AngularVelocity(BodyId body) const;
    void SetAngularVelocity(BodyId body, float radiansPerSecond);
    void SetGravityScale(BodyId body, float scale);
    void SetDamping(BodyId body, float linear, float angular);
    void SetFixedRotation(BodyId body, bool fixed);
    // A mass of 0 or less: from the shapes' areas and densities.
    void SetMass(BodyId body, float mass);
    void ApplyForce(BodyId body, Vec2 force);
    void ApplyImpulse(BodyId body, Vec2 impulse);
    void Wake(BodyId body);

    void Step(float seconds);
    // The contacts that began or ended since the last call, in order: during steps, and when
    // bodies were disabled or destroyed.
    std::vector<ContactChange> TakeContactChanges();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The convex hull of an outline, counter-clockwise, without repeated points; empty when the
// points do not enclose an area.
std::vector<Vec2> ConvexHull(std::vector<Vec2> points);

}  // namespace zentik::box2d
