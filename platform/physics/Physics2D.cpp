// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/physics/Physics2D.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/World.hpp"
#include "platform/input/Pointer.hpp"
#include "platform/physics/PhysicsWorld2D.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/services/Camera.hpp"

namespace zentik {

// Connects the 2D body and collider components to scene loading, the physics world and pointer
// input. Awake registers a component with its World's PhysicsWorld2D and OnDestroy takes it out;
// the simulated body appears only at a later step, so Rigidbody2D keeps pending velocities until
// then. Colliders describe themselves through DescribeShape, and BodyShape adds the common
// properties. The physics step, the point test and the screen bounds use that same description, so
// taps and collisions agree on offset and scale. The codecs at the end check scene values before
// storing them.
ZENTIK_REGISTER(Rigidbody2D) {
    // The scene names "velocity" and "angularVelocity" fill the start fields, which Awake copies
    // once; writing those fields later does not change a moving body.
    t.field("bodyType", &Rigidbody2D::bodyType)
        .field("gravityScale", &Rigidbody2D::gravityScale)
        .field("mass", &Rigidbody2D::mass)
        .field("linearDrag", &Rigidbody2D::linearDrag)
        .field("angularDrag", &Rigidbody2D::angularDrag)
        .field("fixedRotation", &Rigidbody2D::fixedRotation)
        .field("velocity", &Rigidbody2D::startVelocity)
        .field("angularVelocity", &Rigidbody2D::startAngularVelocity)
        .method("SetKinematic", &Rigidbody2D::SetKinematic);
}
ZENTIK_REGISTER(Collider2D) {
    t.field("isTrigger", &Collider2D::isTrigger)
        .field("offset", &Collider2D::offset)
        .field("material", &Collider2D::material)
        .field("density", &Collider2D::density);
}
ZENTIK_REGISTER(CircleCollider2D) { t.field("radius", &CircleCollider2D::radius); }
ZENTIK_REGISTER(BoxCollider2D) { t.field("size", &BoxCollider2D::size); }
ZENTIK_REGISTER(PolygonCollider2D) { t.field("points", &PolygonCollider2D::points); }

// --- Rigidbody2D ---

void Rigidbody2D::Awake() {
    pendingVelocity_ = startVelocity;
    pendingAngular_ = startAngularVelocity;
    physics_ = &PhysicsWorld2D::Of(world());
    physics_->Add(*this);
}

void Rigidbody2D::OnDestroy() {
    // Remove clears physics_, and a component that never woke has none, so both cases skip the
    // call.
    if (physics_) physics_->Remove(*this);
}

// Passing false gives Dynamic even if the body was Static before. Only the field changes here; the
// next step's Sync tells the engine.
void Rigidbody2D::SetKinematic(bool kinematic) { bodyType = kinematic ? BodyType2D::Kinematic : BodyType2D::Dynamic; }

Vec2 Rigidbody2D::velocity() const { return body_ ? physics_->engine().Velocity(body_) : pendingVelocity_; }

void Rigidbody2D::SetVelocity(Vec2 v) {
    // The value is kept even when a body exists: after a kinematic body has travelled to a moved
    // object, FollowBody gives it this velocity back.
    pendingVelocity_ = v;
    if (body_) {
        physics_->engine().SetVelocity(body_, v);
        physics_->engine().Wake(body_);
    }
}

float Rigidbody2D::angularVelocity() const {
    // The engine works in radians, while the pending value and this interface use degrees, so only
    // the engine's value is converted.
    return body_ ? glm::degrees(physics_->engine().AngularVelocity(body_)) : pendingAngular_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    pendingAngular_ = degreesPerSecond;
    if (body_) {
        physics_->engine().SetAngularVelocity(body_, glm::radians(degreesPerSecond));
        physics_->engine().Wake(body_);
    }
}

void Rigidbody2D::AddForce(Vec2 force) {
    // Before the first step has made the body there is nothing to push, and the force is dropped
    // rather than stored.
    if (body_) physics_->engine().ApplyForce(body_, force);
}

// Without a body, the impulse becomes a change of the pending velocity: impulse (4, 0) on mass 2
// adds (2, 0). Mass 0 means "from the colliders" and is not known yet, so it counts as 1.
void Rigidbody2D::AddImpulse(Vec2 impulse) {
    if (body_)
        physics_->engine().ApplyImpulse(body_, impulse);
    else if (bodyType == BodyType2D::Dynamic)
        pendingVelocity_ += impulse / (mass > 0 ? mass : 1.0f);  // a guess until the body exists
}

// --- colliders ---

void Collider2D::Awake() {
    physics_ = &PhysicsWorld2D::Of(world());
    physics_->Add(*this);
}

void Collider2D::OnDestroy() {
    if (physics_) physics_->Remove(*this);
}

box2d::ShapeDef Collider2D::BodyShape() const {
    box2d::ShapeDef s;
    s.density = density;
    s.friction = material.friction;
    s.restitution = material.bounciness;
    s.sensor = isTrigger;
    const Vec3 scale = transform().lossyScale();
    // The scale is passed on instead of being stored in the shape, so a scale change gives a
    // different ShapeDef and SyncShapes rebuilds the fixture.
    DescribeShape(s, {scale.x, scale.y});
    return s;
}

void CircleCollider2D::DescribeShape(box2d::ShapeDef& s, Vec2 scale) const {
    s.type = box2d::ShapeDef::Type::Circle;
    s.center = offset * scale;
    // A circle cannot become an ellipse, so the larger axis decides: radius 0.5 at scale (2, -3)
    // gives 1.5. The absolute values keep a mirrored object's radius positive.
    s.radius = radius * std::max(std::abs(scale.x), std::abs(scale.y));
}

void BoxCollider2D::DescribeShape(box2d::ShapeDef& s, Vec2 scale) const {
    s.type = box2d::ShapeDef::Type::Box;
    s.center = offset * scale;
    // A negative scale mirrors the object but must not give a negative extent: size (1, 1) at
    // scale (-2, 1) gives half sizes (1, 0.5).
    s.halfSize = glm::abs(size * scale) * 0.5f;
}

void PolygonCollider2D::DescribeShape(box2d::ShapeDef& s, Vec2 scale) const {
    s.type = box2d::ShapeDef::Type::Polygon;
    s.points.clear();
    // The offset is added before scaling, which matches offset * scale in the other shapes. It is
    // built into the points, so s.center is not set here.
    for (Vec2 p : points) s.points.push_back((p + offset) * scale);
}

namespace {
// Counter-clockwise for positive degrees: (1, 0) turned by 90 becomes (0, 1).
Vec2 Rotate(Vec2 v, float degrees) {
    const float r = glm::radians(degrees), c = std::cos(r), s = std::sin(r);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// A polygon carries no center of its own, so the mean of its points is used; the default triangle
// gives (0, -1/6) at scale 1.
Vec2 ShapeCenter(const box2d::ShapeDef& s) {
    if (s.type != box2d::ShapeDef::Type::Polygon || s.points.empty()) return s.center;
    Vec2 sum{0, 0};
    for (Vec2 p : s.points) sum += p;
    return sum / static_cast<float>(s.points.size());
}
}  // namespace

bool Collider2D::Contains(Vec2 worldPoint) const {
    const Vec3 origin = transform().position();
    const float angle = transform().eulerAngles().z;
    // Turning the point back by the object's angle brings it into body coordinates. Scale is not
    // undone, because BodyShape already includes it.
    const Vec2 p = Rotate(worldPoint - Vec2(origin), -angle);
    const box2d::ShapeDef s = BodyShape();
    switch (s.type) {
        case box2d::ShapeDef::Type::Circle:
            return glm::length(p - s.center) <= s.radius;
        case box2d::ShapeDef::Type::Box:
            return std::abs(p.x - s.center.x) <= s.halfSize.x && std::abs(p.y - s.center.y) <= s.halfSize.y;
        case box2d::ShapeDef::Type::Polygon: {
            const auto hull = box2d::ConvexHull(s.points);  // counter-clockwise
            if (hull.empty()) return false;
            for (size_t i = 0; i < hull.size(); ++i) {
                const Vec2 a = hull[i], b = hull[(i + 1) % hull.size()];
                // The cross product is negative when p lies right of the edge a to b, which is
                // outside a counter-clockwise hull. For a = (0, 0), b = (1, 0), p = (0.5, -0.1) it
                // is -0.1. A point on an edge gives 0 and counts as inside.
                if ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) < 0) return false;
            }
            return true;
        }
    }
    return false;
}

bool Collider2D::HitTest(const PointerEvent& e) const { return Contains(e.world); }

HitOrder Collider2D::hitOrder() const {
    // The order of what the object draws, so that a tap lands on the picture on top. Taps are
    // rare: asking the drawables for their items is cheap enough.
    int order = 0;
    // Tells "nothing drawn" from order 0: without it, an object drawn only at -5 would report 0.
    bool found = false;
    for (const Drawable* d : gameObject().GetComponents<Drawable>()) {
        if (!d->enabled()) continue;
        DrawList list;
        d->CollectDrawItems(list);
        for (const auto& item : list.items()) {
            if (item.layer != 0) continue;
            order = found ? std::max(order, item.sortingOrder) : item.sortingOrder;
            found = true;
        }
    }
    // z is negated so that a nearer object gets the larger value: z = -2 gives 2, z = 1 gives -1.
    return {0, order, -transform().position().z};
}

Vec2 Collider2D::ScreenCenter() const {
    Camera* cam = world().mainCamera();
    if (!cam) return {0, 0};
    const Vec3 origin = transform().position();
    const Vec2 c = Vec2(origin) + Rotate(ShapeCenter(BodyShape()), transform().eulerAngles().z);
    return cam->WorldToScreen({c.x, c.y, origin.z});
}

bool Collider2D::ScreenBounds(ScreenBox& out) const {
    Camera* cam = world().mainCamera();
    if (!cam) return false;
    const Vec3 origin = transform().position();
    const float angle = transform().eulerAngles().z;
    const box2d::ShapeDef s = BodyShape();
    auto screen = [&](Vec2 body) {
        const Vec2 p = Vec2(origin) + Rotate(body, angle);
        return cam->WorldToScreen({p.x, p.y, origin.z});
    };
    std::vector<Vec2> points;
    switch (s.type) {
        case box2d::ShapeDef::Type::Circle: {
            // Rotation moves a circle's center but not its extent, so the radius only needs
            // converting to pixels.
            const Vec2 c = screen(s.center), r(s.radius * cam->pixelsPerUnit());
            out = {c - r, c + r};
            return true;
        }
        case box2d::ShapeDef::Type::Box:
            // The corners are rotated one by one before the box is taken around them, so a turned
            // collider gets bounds that cover its turned outline.
            for (Vec2 corner : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)})
                points.push_back(screen(s.center + corner * s.halfSize));
            break;
        case box2d::ShapeDef::Type::Polygon:
            for (Vec2 p : s.points) points.push_back(screen(p));
            break;
    }
    if (points.empty()) return false;
    out = ScreenBox::Around(points.data(), points.size());
    return true;
}

// --- scene fields ---

void FieldCodec<BodyType2D>::Read(const nlohmann::json& j, BodyType2D& out, LoadContext& ctx) {
    const std::string s = j.is_string() ? j.get<std::string>() : "";
    if (s == "dynamic")
        out = BodyType2D::Dynamic;
    else if (s == "kinematic")
        out = BodyType2D::Kinematic;
    else if (s == "static")
        out = BodyType2D::Static;
    else
        ctx.Fail("expected \"dynamic\", \"kinematic\" or \"static\"");
}

void FieldCodec<PhysicsMaterial2D>::Read(const nlohmann::json& j, PhysicsMaterial2D& out, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("a material is {\"friction\": 0.4, \"bounciness\": 0}");
    for (auto& [k, v] : j.items()) {
        if (k != "friction" && k != "bounciness") ctx.Fail("unknown key '" + k + "' in a material");
        if (!v.is_number() || v.get<float>() < 0) ctx.Fail("'" + k + "' must be a number, 0 or more");
    }
    // A key left out keeps the value out already holds, so {"bounciness": 0.5} on a default
    // material leaves friction at 0.4.
    out.friction = j.value("friction", out.friction);
    out.bounciness = j.value("bounciness", out.bounciness);
}

void FieldCodec<Outline2D>::Read(const nlohmann::json& j, Outline2D& out, LoadContext& ctx) {
    std::vector<Vec2> points;
    FieldCodec<std::vector<Vec2>>::Read(j, points, ctx);
    if (points.size() < 3 || points.size() > static_cast<size_t>(box2d::kMaxPolygonPoints))
        ctx.Fail("a polygon has 3 to " + std::to_string(box2d::kMaxPolygonPoints) + " points");
    // Enough points may still lie on one line, such as (0, 0), (1, 0), (2, 0). The hull only
    // serves as a check here; the points are stored as written.
    if (box2d::ConvexHull(points).empty()) ctx.Fail("the polygon's points enclose no area");
    out.assign(points.begin(), points.end());
}

}  // namespace zentik
