// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/particles/ParticleSystem.hpp"
#include "platform/core/World.hpp"

#include <limits>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace zentik {

// Simulates particle emitters and ribbon trails, turns each into one draw item of world-space
// triangles, and reads their settings from JSON. Both components join the world's frame steps in
// OnEnable and leave them in OnDisable. An emitter's Step first moves and removes the particles
// already thrown, then turns the elapsed part of its cycle into counts for Spawn, which Emit also
// uses. A trail's Step records and drops timed points. The CollectDrawItems methods only read what
// the steps left, and NextWake gives infinity when there is nothing to step.
ZENTIK_REGISTER(ParticleSystem) {
    t.field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("looping", &ParticleSystem::looping)
        .field("duration", &ParticleSystem::duration)
        .field("rate", &ParticleSystem::rate)
        .field("bursts", &ParticleSystem::bursts)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .field("shape", &ParticleSystem::shape)
        .field("spreadAngle", &ParticleSystem::spreadAngle)
        .field("radius", &ParticleSystem::radius)
        .field("lifetime", &ParticleSystem::lifetime)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("startSize", &ParticleSystem::startSize)
        .field("startColor", &ParticleSystem::startColor)
        .field("sizeOverLife", &ParticleSystem::sizeOverLife)
        .field("colorOverLife", &ParticleSystem::colorOverLife)
        .field("gravity", &ParticleSystem::gravity)
        .field("sprite", &ParticleSystem::sprite)
        .field("sortingOrder", &ParticleSystem::sortingOrder)
        .method("Play", &ParticleSystem::Play)
        .method("Stop", &ParticleSystem::Stop)
        .method("Emit", &ParticleSystem::Emit)
        .method("Clear", &ParticleSystem::Clear);
}

ZENTIK_REGISTER(TrailRenderer) {
    t.field("time", &TrailRenderer::time)
        .field("startWidth", &TrailRenderer::startWidth)
        .field("endWidth", &TrailRenderer::endWidth)
        .field("startColor", &TrailRenderer::startColor)
        .field("endColor", &TrailRenderer::endColor)
        .field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .field("emitting", &TrailRenderer::emitting)
        .field("sortingOrder", &TrailRenderer::sortingOrder)
        .method("Clear", &TrailRenderer::Clear);
}

namespace {

// Unit vector at an angle counter-clockwise from +X: 0 gives (1, 0), 90 gives (0, 1).
Vec2 Direction(float degrees) {
    const float r = glm::radians(degrees);
    return {std::cos(r), std::sin(r)};
}

Color Times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

// --- ParticleSystem ---

void ParticleSystem::OnEnable() {
    world().AddSystem(Stage::Late, this);
    if (playOnAwake) Play();
}

// Clearing playing_ matters for the next enable: Play returns early while it is set, so
// playOnAwake would not start a fresh cycle.
void ParticleSystem::OnDisable() {
    world().RemoveSystem(this);
    playing_ = false;
    particles_.clear();
}

// Restarts the cycle and drops the carried fraction, but leaves particles still in the air alone.
void ParticleSystem::Play() {
    if (playing_) return;
    playing_ = true;
    cycleTime_ = 0;
    toEmit_ = 0;
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) { Spawn(count); }

// The order of the random draws is part of the result for a given seed. A FloatRange with equal
// ends draws nothing, nor does a cone's zero radius, so changing such a setting shifts the draws
// that follow.
void ParticleSystem::Spawn(int count) {
    Random& random = world().random();
    const Vec3 origin = transform().position();
    // Angle 0 points along +X, so 90 more makes an unrotated emitter throw along +Y; with a
    // spreadAngle of 30 its angles run from 75 to 105.
    const float up = transform().eulerAngles().z + 90;
    // At the cap the rest of `count` is dropped; live particles are not replaced.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Particle p;
        Vec2 from{0, 0}, dir;
        if (shape == ParticleShape::Circle) {
            dir = Direction(random.Range(0, 360));
            // Area grows with the square of the distance, hence the root: a draw of 0.25 lands at
            // half the radius, the circle that holds a quarter of the disc.
            from = dir * (radius * std::sqrt(random.Range(0, 1)));
        } else {
            dir = Direction(up + random.Range(-spreadAngle / 2, spreadAngle / 2));
            if (radius > 0) from = Direction(random.Range(0, 360)) * (radius * std::sqrt(random.Range(0, 1)));
        }
        p.position = Vec2(origin) + from;
        p.velocity = dir * startSpeed.Pick(random);
        // Kept above zero because drawing divides the age by it.
        p.lifetime = std::max(1e-3f, lifetime.Pick(random));
        p.size = startSize.Pick(random);
        p.color = startColor;
        particles_.push_back(p);
    }
}

// Takes `from` but not `to`, so a burst on the border between two steps fires once, in the later
// one.
void ParticleSystem::FireBursts(float from, float to) {
    for (const auto& b : bursts)
        if (b.time >= from && b.time < to) Spawn(b.count);
}

double ParticleSystem::NextWake(const World& world) const {
    return isAlive() ? world.time() : std::numeric_limits<double>::infinity();
}

void ParticleSystem::Step(World&, float dt) {
    for (auto& p : particles_) {
        p.age += dt;
        // Velocity changes before position uses it: from rest, gravity -10 and dt 0.1 give
        // velocity -1 and a move of -0.1 in the first step.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    // Removing the dead before Spawn frees their room under maxParticles.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) return;

    // A cycle with no length would never end: it still gets an instant for its bursts.
    const float cycle = std::max(duration, 1e-3f);
    const float from = cycleTime_;
    cycleTime_ += dt;
    const float emitting = std::min(cycleTime_, cycle) - from;
    const float perSecond = std::max(0.0f, rate);
    // `emitting` is negative when `duration` was cut to less than the time already run; the clamp
    // keeps that from taking particles back.
    toEmit_ += perSecond * std::max(0.0f, emitting);
    FireBursts(from, std::min(cycleTime_, cycle));
    // Goes round once for each cycle end passed. With duration 5, rate 10, from 4.9 and dt 0.3,
    // the old cycle adds 1 particle and the new one, 0.2 in, adds 2.
    while (cycleTime_ >= cycle && playing_) {
        if (!looping) {
            playing_ = false;
            // Leaves the loop, not the method, so the last cycle's particles are still spawned
            // below.
            break;
        }
        cycleTime_ -= cycle;
        toEmit_ += perSecond * std::min(cycleTime_, cycle);
        FireBursts(0, std::min(cycleTime_, cycle));
    }
    // The fraction waits for later steps: rate 10 at 60 steps a second adds about 0.17 each time,
    // so one particle comes roughly every sixth step.
    const int n = static_cast<int>(toEmit_);
    toEmit_ -= static_cast<float>(n);
    Spawn(n);
}

void ParticleSystem::CollectDrawItems(DrawList& list) const {
    if (particles_.empty()) return;
    DrawItem item = list.Fresh();
    item.layer = 0;
    item.sortingOrder = sortingOrder;
    item.depth = transform().position().z;
    if (!sprite.empty()) {
        item.texture = texture_.Get(world(), sprite.path);
        // One raster for all: the size of the biggest particle there can be.
        const float biggest = startSize.max * std::max(sizeOverLife.start, sizeOverLife.end);
        item.pixelWidth = item.pixelHeight = std::max(1, static_cast<int>(biggest * list.pixelsPerUnit + 0.5f));
    }
    item.vertices.reserve(particles_.size() * 4);
    item.indices.reserve(particles_.size() * 6);
    for (const auto& p : particles_) {
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        // Half the side, since the corners are offset from the centre: size 0.2 shrinking from 1
        // to 0 gives 0.05 at mid-life.
        const float h = p.size * (sizeOverLife.start + (sizeOverLife.end - sizeOverLife.start) * t) / 2;
        const Color c = Times(p.color, Color::Lerp(colorOverLife.start, colorOverLife.end, t));
        const Vec2 corners[4] = {p.position + Vec2(-h, h), p.position + Vec2(h, h), p.position + Vec2(h, -h),
                                 p.position + Vec2(-h, -h)};
        AppendQuad(item, corners, c);
    }
    list.Add(std::move(item));
}

// --- TrailRenderer ---

void TrailRenderer::OnEnable() {
    points_.clear();
    world().AddSystem(Stage::EndOfFrame, this);
}

// Dropping the points keeps a trail enabled again elsewhere from drawing a ribbon across the gap.
void TrailRenderer::OnDisable() {
    world().RemoveSystem(this);
    points_.clear();
}

// Points run out with time; with none, only a move (which something else makes) adds one.
double TrailRenderer::NextWake(const World& world) const {
    return points_.empty() ? std::numeric_limits<double>::infinity() : world.time();
}

void TrailRenderer::Step(World& w, float) {
    const double now = w.time();
    const Vec2 here = Vec2(transform().position());
    // Adding comes before dropping so that a resting object's trail can end up empty and let
    // NextWake return infinity. The other way round, a new point would replace the last one at
    // once.
    if (emitting && (points_.empty() || glm::length(here - points_.back().position) >= minVertexDistance))
        points_.push_back({here, now});
    while (!points_.empty() && now - points_.front().time > static_cast<double>(time) + 1e-6) points_.pop_front();
}

void TrailRenderer::CollectDrawItems(DrawList& list) const {
    const double now = world().time();
    std::vector<Point> path(points_.begin(), points_.end());
    const Vec2 here = Vec2(transform().position());
    // Joins the ribbon to the object between recorded points. This goes into the copy only, and a
    // near-duplicate is skipped as it would give no direction.
    if (emitting && (path.empty() || glm::length(here - path.back().position) > 1e-4f)) path.push_back({here, now});
    // One point has no direction, and `time` is a divisor below.
    if (path.size() < 2 || time <= 0) return;
    DrawItem item = list.Fresh();
    item.layer = 0;
    item.sortingOrder = sortingOrder;
    item.depth = transform().position().z;
    Vec2 normal{0, 1};
    for (size_t i = 0; i < path.size(); ++i) {
        // Direction from the previous point to the next, so the ribbon bends smoothly; the two
        // ends use their only neighbour.
        const Vec2 along = path[std::min(i + 1, path.size() - 1)].position - path[i == 0 ? 0 : i - 1].position;
        // Coincident neighbours keep the last normal, which avoids dividing by zero.
        if (glm::length(along) > 1e-6f) normal = Vec2(-along.y, along.x) / glm::length(along);
        // 0 at the object, 1 at the far end of `time`.
        const float age = std::clamp(static_cast<float>((now - path[i].time) / time), 0.0f, 1.0f);
        const float half = (startWidth + (endWidth - startWidth) * age) / 2;
        const Color c = Color::Lerp(startColor, endColor, age);
        item.vertices.push_back({path[i].position + normal * half, {age, 0}, c});
        item.vertices.push_back({path[i].position - normal * half, {age, 1}, c});
        if (i == 0) continue;
        const int b = static_cast<int>(2 * i);
        // Point i owns vertices 2i and 2i + 1. Two triangles join it to the point before: for i =
        // 1 they are 0, 1, 3 and 0, 3, 2.
        for (int k : {b - 2, b - 1, b + 1, b - 2, b + 1, b}) item.indices.push_back(k);
    }
    list.Add(std::move(item));
}

// --- scene fields ---

void FieldCodec<FloatRange>::Read(const nlohmann::json& j, FloatRange& out, LoadContext& ctx) {
    if (j.is_number()) {
        out = FloatRange(j.get<float>());
        return;
    }
    // The reads after a Fail, here and in the codecs below, take the value as checked, so they
    // rely on Fail not returning.
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        ctx.Fail("expected a number or a range [min, max]");
    out = FloatRange(j[0].get<float>(), j[1].get<float>());
    if (out.min > out.max) ctx.Fail("a range is [min, max], min first");
}

void FieldCodec<ParticleBurst>::Read(const nlohmann::json& j, ParticleBurst& out, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("a burst is {\"time\": seconds, \"count\": particles}");
    for (auto& [k, v] : j.items())
        if (k != "time" && k != "count") ctx.Fail("unknown key '" + k + "' in a burst");
    if (j.contains("time") && (!j["time"].is_number() || j["time"].get<float>() < 0))
        ctx.Fail("a burst's time is seconds, 0 or more");
    // Required here, so the struct's default of 10 does not apply to scene files. A number written
    // as 2.0 is not an integer to the JSON library and fails.
    if (!j.contains("count") || !j["count"].is_number_integer() || j["count"].get<int>() < 0)
        ctx.Fail("a burst needs a \"count\", a whole number 0 or more");
    out.time = j.value("time", 0.0f);
    out.count = j["count"].get<int>();
}

void FieldCodec<ParticleShape>::Read(const nlohmann::json& j, ParticleShape& out, LoadContext& ctx) {
    const std::string s = j.is_string() ? j.get<std::string>() : "";
    if (s == "cone")
        out = ParticleShape::Cone;
    else if (s == "circle")
        out = ParticleShape::Circle;
    else
        ctx.Fail("expected \"cone\" or \"circle\"");
}

// Unlike a FloatRange, the ends may come in either order: [1, 0] shrinks a particle to nothing.
void FieldCodec<SizeOverLife>::Read(const nlohmann::json& j, SizeOverLife& out, LoadContext& ctx) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        ctx.Fail("expected [at birth, at the end] as two numbers");
    out = {j[0].get<float>(), j[1].get<float>()};
}

void FieldCodec<ColorOverLife>::Read(const nlohmann::json& j, ColorOverLife& out, LoadContext& ctx) {
    // The array and size checks must come first, as they guard the indexing; ParseColor is handed
    // each end of `out` directly.
    if (!j.is_array() || j.size() != 2 || !ParseColor(j[0], out.start) || !ParseColor(j[1], out.end))
        ctx.Fail("expected [colour at birth, colour at the end]");
}

}  // namespace zentik
