// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Particle effects and trails, drawn as quads in world units.
//
// ParticleSystem: an emitter at its object's position. Particles live in world space (they
// stay where they were thrown when the emitter moves), fly under a constant gravity and
// change size and colour over their lives. Randomness comes from the world's Random, so a run
// with the same seed throws the same particles. Simulated in the late stage of the frame.
//
// TrailRenderer: a ribbon through the positions its object passed in the last `time` seconds,
// taken after physics has moved the object.
#include <deque>
#include <string>
#include <vector>

#include "platform/core/FrameSystem.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Registry.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/Textures.hpp"

namespace zentik {

// A number drawn at random between two ends: `2` or `[1, 3]` in a scene file.
struct FloatRange {
    float min = 0, max = 0;
    FloatRange() = default;
    FloatRange(float v) : min(v), max(v) {}  // NOLINT: a single number is a range too
    FloatRange(float a, float b) : min(a), max(b) {}
    float Pick(Random& r) const { return min == max ? min : r.Range(min, max); }
};

// `count` particles at once, `time` seconds into each cycle of the emitter.
struct ParticleBurst {
    float time = 0;
    int count = 10;
};

// Cone: from the emitter's position (or a disc of `radius` about it), within `spreadAngle`
// degrees about the emitter's up direction. Circle: from a disc of `radius`, outwards, all round.
enum class ParticleShape { Cone, Circle };

// Two values: at birth and at the end of a particle's life.
struct SizeOverLife {
    float start = 1, end = 1;
};
struct ColorOverLife {
    Color start{1, 1, 1, 1}, end{1, 1, 1, 1};
};

class ParticleSystem : public Drawable, public FrameSystem {
    ZENTIK_COMPONENT(ParticleSystem, Drawable)
public:
    // The emitter.
    bool playOnAwake = true;  // plays whenever it becomes enabled
    bool looping = true;
    float duration = 5;  // one cycle of emission
    float rate = 10;     // particles per second while playing
    std::vector<ParticleBurst> bursts;
    int maxParticles = 500;
    ParticleShape shape = ParticleShape::Cone;
    float spreadAngle = 30;  // the cone's full opening, degrees
    float radius = 0;
    // Each particle.
    FloatRange lifetime{1};
    FloatRange startSpeed{2};
    FloatRange startSize{0.2f};
    Color startColor{1, 1, 1, 1};
    SizeOverLife sizeOverLife;    // multiplies the start size
    ColorOverLife colorOverLife;  // multiplies the start colour
    Vec2 gravity{0, 0};           // world units per second²
    // Drawing: a sprite (an art file), or "" for plain coloured squares.
    SpritePath sprite;
    int sortingOrder = 0;

    // Starts a new cycle (does nothing while playing).
    void Play();
    // No new particles; those in the air finish their lives.
    void Stop();
    // Throws `count` particles now, playing or not.
    void Emit(int count);
    // Removes every particle at once.
    void Clear();
    bool isPlaying() const { return playing_; }
    // Playing, or particles still in the air.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    size_t particleCount() const { return particles_.size(); }

    struct Particle {
        Vec2 position, velocity;
        float age = 0, lifetime = 1;
        float size = 0.2f;
        Color color;
    };
    const std::vector<Particle>& particles() const { return particles_; }

    void Step(World& world, float dt) override;
    double NextWake(const World& world) const override;
    void CollectDrawItems(DrawList& list) const override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Spawn(int count);
    void FireBursts(float from, float to);
    std::vector<Particle> particles_;
    TextureIdCache texture_;
    bool playing_ = false;
    float cycleTime_ = 0;
    float toEmit_ = 0;  // fractions of a particle carried between frames
};

class TrailRenderer : public Drawable, public FrameSystem {
    ZENTIK_COMPONENT(TrailRenderer, Drawable)
public:
    float time = 1;                         // seconds of the path that stay visible
    float startWidth = 0.3f, endWidth = 0;  // at the object, at the tail
    Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 0};
    float minVertexDistance = 0.05f;  // a new point once the object has moved this far
    bool emitting = true;             // false: no new points (the trail runs out)
    int sortingOrder = 0;             // may change at any time (in front of or behind others)

    struct Point {
        Vec2 position;
        double time;
    };
    // The recorded points, oldest first, none older than `time`.
    const std::deque<Point>& points() const { return points_; }
    void Clear() { points_.clear(); }

    void Step(World& world, float dt) override;
    double NextWake(const World& world) const override;
    void CollectDrawItems(DrawList& list) const override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::deque<Point> points_;
};

template <>
struct FieldCodec<FloatRange> {
    static void Read(const nlohmann::json& j, FloatRange& out, LoadContext& ctx);
};
template <>
struct FieldCodec<ParticleBurst> {
    static void Read(const nlohmann::json& j, ParticleBurst& out, LoadContext& ctx);
};
template <>
struct FieldCodec<ParticleShape> {
    static void Read(const nlohmann::json& j, ParticleShape& out, LoadContext& ctx);
};
template <>
struct FieldCodec<SizeOverLife> {
    static void Read(const nlohmann::json& j, SizeOverLife& out, LoadContext& ctx);
};
template <>
struct FieldCodec<ColorOverLife> {
    static void Read(const nlohmann::json& j, ColorOverLife& out, LoadContext& ctx);
};

}  // namespace zentik
