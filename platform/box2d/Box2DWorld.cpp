// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/box2d/Box2DWorld.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace zentik::box2d {

namespace {

// Wraps a Box2D world behind plain bodies, shapes and contact records. Small helpers convert
// vectors and body kinds, and outlines pass through ConvexHull before they become fixtures. The
// implementation object owns both the world and a listener that queues contact changes as Box2D
// reports them; TakeContactChanges then empties that queue. Body handles are Box2D's own pointers
// and are used directly, so they must refer to live bodies; destroying a body and removing a shape
// also accept null.
b2Vec2 B(Vec2 v) { return {v.x, v.y}; }
Vec2 Z(const b2Vec2& v) { return {v.x, v.y}; }

b2BodyType Kind(BodyKind k) {
    switch (k) {
        case BodyKind::Static:
            return b2_staticBody;
        case BodyKind::Kinematic:
            return b2_kinematicBody;
        case BodyKind::Dynamic:
            return b2_dynamicBody;
    }
    return b2_staticBody;
}

// Positive when o, a, b turn left, zero when they lie on a line: (0,0), (1,0), (1,1) gives 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Shoelace sum, positive for counter-clockwise order: the unit square adds up to 2 and returns 1.
// The modulo closes the outline from the last point to the first.
float Area(const std::vector<Vec2>& ccw) {
    float twice = 0;
    for (size_t i = 0; i < ccw.size(); ++i) {
        const Vec2 a = ccw[i], b = ccw[(i + 1) % ccw.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2;
}

}  // namespace

std::vector<Vec2> ConvexHull(std::vector<Vec2> p) {
    // Andrew's monotone chain; collinear points are dropped.
    std::sort(p.begin(), p.end(), [](Vec2 a, Vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    // Works on neighbours in sorted order, so it has to follow the sort. Nearly equal points would
    // otherwise leave tiny edges.
    p.erase(std::unique(p.begin(), p.end(), [](Vec2 a, Vec2 b) { return glm::length(a - b) < 0.5f * b2_linearSlop; }),
            p.end());
    if (p.size() < 3) return {};
    std::vector<Vec2> hull(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p[i]) <= 0) --k;
        // The lower chain, left to right: earlier points that do not make a left turn towards this
        // one have just been popped.
        hull[k++] = p[i];
    }
    // The upper chain runs back from the second-last point, as the last one already ends the lower
    // chain. `lower` stops the popping there, so the finished lower chain is not eaten into.
    for (size_t i = p.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], p[i - 1]) <= 0) --k;
        hull[k++] = p[i - 1];
    }
    // The upper chain ends on the starting point again, so that repeat is dropped. The corners of
    // a unit square come out as (0,0), (1,0), (1,1), (0,1).
    hull.resize(k - 1);
    // Points on one line leave fewer than three here. The area limit is the minimum size squared,
    // 0.000025.
    if (hull.size() < 3 || Area(hull) < kMinShapeSize * kMinShapeSize) return {};
    return hull;
}

// Box2D calls the listener inside its step (and when contacts are destroyed); the world is
// locked then, so changes are only written down here and handed out afterwards.
class ContactRecorder : public b2ContactListener {
public:
    std::vector<ContactChange> changes;
    void BeginContact(b2Contact* c) override { Note(c, true); }
    void EndContact(b2Contact* c) override { Note(c, false); }

private:
    // Stores the owners' keys rather than body pointers, since a body may be destroyed before the
    // queue is read.
    void Note(b2Contact* c, bool begin) {
        b2Fixture* a = c->GetFixtureA();
        b2Fixture* b = c->GetFixtureB();
        changes.push_back({begin, a->GetBody()->GetUserData().pointer, b->GetBody()->GetUserData().pointer,
                           a->IsSensor() || b->IsSensor()});
    }
};

// The world keeps a raw pointer to the recorder. Declared first, the recorder outlives the world,
// and the destructor detaches it so that teardown records nothing.
struct PhysicsEngine::Impl {
    explicit Impl(Vec2 g) : world(B(g)) { world.SetContactListener(&recorder); }
    ~Impl() { world.SetContactListener(nullptr); }
    ContactRecorder recorder;
    b2World world;
};

PhysicsEngine::PhysicsEngine(Vec2 gravity) : impl_(std::make_unique<Impl>(gravity)) {}
PhysicsEngine::~PhysicsEngine() = default;

void PhysicsEngine::SetGravity(Vec2 g) { impl_->world.SetGravity(B(g)); }
Vec2 PhysicsEngine::gravity() const { return Z(impl_->world.GetGravity()); }

BodyId PhysicsEngine::CreateBody(uint64_t key, BodyKind kind, Vec2 position, float angle) {
    b2BodyDef def;
    def.type = Kind(kind);
    def.position = B(position);
    def.angle = angle;
    // The key travels in the body's user data, where the contact recorder picks it up.
    def.userData.pointer = static_cast<uintptr_t>(key);
    return impl_->world.CreateBody(&def);
}

// The body's fixtures go with it, so shape ids obtained for it are dead afterwards.
void PhysicsEngine::DestroyBody(BodyId body) {
    if (body) impl_->world.DestroyBody(body);
}

ShapeId PhysicsEngine::AddShape(BodyId body, const ShapeDef& s) {
    b2FixtureDef def;
    def.density = s.density;
    def.friction = s.friction;
    def.restitution = s.restitution;
    def.isSensor = s.sensor;
    switch (s.type) {
        case ShapeDef::Type::Circle: {
            // Written as a negated comparison so that a NaN radius is refused too; the box test
            // below does the same.
            if (!(s.radius >= kMinShapeSize)) return nullptr;
            b2CircleShape c;
            c.m_p = B(s.center);
            c.m_radius = s.radius;
            def.shape = &c;
            // Box2D clones the shape into the fixture, so a local one is enough here and in the
            // other cases.
            return body->CreateFixture(&def);
        }
        case ShapeDef::Type::Box: {
            if (!(s.halfSize.x >= kMinShapeSize && s.halfSize.y >= kMinShapeSize)) return nullptr;
            b2PolygonShape p;
            p.SetAsBox(s.halfSize.x, s.halfSize.y, B(s.center), 0);
            def.shape = &p;
            return body->CreateFixture(&def);
        }
        case ShapeDef::Type::Polygon: {
            // Box2D asserts on an outline without area and silently drops points past its
            // limit: check both here.
            const std::vector<Vec2> hull = ConvexHull(s.points);
            // The limit applies to the hull, not the input: ten points of which four are inside
            // pass as six. A concave outline is filled out to its hull.
            if (hull.empty() || hull.size() > static_cast<size_t>(kMaxPolygonPoints)) return nullptr;
            b2Vec2 pts[b2_maxPolygonVertices];
            for (size_t i = 0; i < hull.size(); ++i) pts[i] = B(hull[i]);
            b2PolygonShape p;
            p.Set(pts, static_cast<int32>(hull.size()));
            def.shape = &p;
            return body->CreateFixture(&def);
        }
    }
    return nullptr;
}

void PhysicsEngine::RemoveShape(BodyId body, ShapeId shape) {
    if (body && shape) body->DestroyFixture(shape);
}

void PhysicsEngine::SetKind(BodyId b, BodyKind kind) { b->SetType(Kind(kind)); }
void PhysicsEngine::SetEnabled(BodyId b, bool enabled) { b->SetEnabled(enabled); }
void PhysicsEngine::SetTransform(BodyId b, Vec2 p, float angle) { b->SetTransform(B(p), angle); }
Vec2 PhysicsEngine::Position(BodyId b) const { return Z(b->GetPosition()); }
float PhysicsEngine::Angle(BodyId b) const { return b->GetAngle(); }
Vec2 PhysicsEngine::Velocity(BodyId b) const { return Z(b->GetLinearVelocity()); }
void PhysicsEngine::SetVelocity(BodyId b, Vec2 v) { b->SetLinearVelocity(B(v)); }
float PhysicsEngine::AngularVelocity(BodyId b) const { return b->GetAngularVelocity(); }
void PhysicsEngine::SetAngularVelocity(BodyId b, float w) { b->SetAngularVelocity(w); }
void PhysicsEngine::SetGravityScale(BodyId b, float s) { b->SetGravityScale(s); }

void PhysicsEngine::SetDamping(BodyId b, float linear, float angular) {
    b->SetLinearDamping(linear);
    b->SetAngularDamping(angular);
}

void PhysicsEngine::SetFixedRotation(BodyId b, bool fixed) { b->SetFixedRotation(fixed); }

void PhysicsEngine::SetMass(BodyId b, float mass) {
    // Starts again from the shapes' own mass, so repeated calls do not scale one another. Box2D
    // also recomputes the mass when a shape with density is added or one is removed, which
    // discards a value set here.
    b->ResetMassData();
    if (mass <= 0 || b->GetType() != b2_dynamicBody) return;
    b2MassData data;
    b->GetMassData(&data);
    // Keep the shapes' centre and spread the inertia in proportion.
    const float scale = data.mass > 0 ? mass / data.mass : 1;
    // From mass 2 and inertia 0.5, asking for 6 scales by 3 and gives inertia 1.5. Shapes without
    // mass offer nothing to scale, so a tenth of the mass is used.
    data.I = data.mass > 0 ? data.I * scale : mass * 0.1f;
    data.mass = mass;
    b->SetMassData(&data);
}

// The `true` wakes a sleeping body, which would otherwise ignore the force; impulses do likewise.
void PhysicsEngine::ApplyForce(BodyId b, Vec2 f) { b->ApplyForceToCenter(B(f), true); }
void PhysicsEngine::ApplyImpulse(BodyId b, Vec2 i) { b->ApplyLinearImpulseToCenter(B(i), true); }
void PhysicsEngine::Wake(BodyId b) { b->SetAwake(true); }

// 8 velocity and 3 position iterations per step: more would make contacts stiffer at a higher
// cost.
void PhysicsEngine::Step(float seconds) { impl_->world.Step(seconds, 8, 3); }

std::vector<ContactChange> PhysicsEngine::TakeContactChanges() {
    std::vector<ContactChange> out;
    // The swap leaves the recorder's queue empty, so each change is handed out once.
    out.swap(impl_->recorder.changes);
    return out;
}

}  // namespace zentik::box2d
