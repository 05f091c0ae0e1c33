// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Particle systems and trails: emission, stop versus alive, reproducible randomness, what is
// drawn, and how much of a trail stays.
#include <gtest/gtest.h>

#include "physics/Snippet.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Tween.hpp"
#include "platform/particles/ParticleSystem.hpp"
#include "support/TestWorld.hpp"

namespace zentik::testing {
namespace {

// Drives emitters and trails through a real world: each test builds an object from a JSON snippet,
// steps time with Frame or Advance, then reads the live particles, the trail points or the
// collected draw items. The fields are spliced in right after the component's type, so a non-empty
// string must begin with a comma. The returned emitter belongs to an object in the given world and
// is used only while that world exists. Bad fields surface as a SceneError thrown out of this
// helper, which the last test relies on.
ParticleSystem& Emitter(World& w, const std::string& fields) {
    GameObject& o = Make(w, R"({ "name": "sparks", "components": [ { "type": "ParticleSystem" )" + fields + " } ] }");
    return *o.GetComponent<ParticleSystem>();
}

TEST(Particles, AfterStopNothingNewIsBornButTheLiveOnesFinishTheirLives) {
    TestWorld w;
    ParticleSystem& p = Emitter(*w, R"(, "rate": 30, "lifetime": [0.5, 1])");
    EXPECT_TRUE(p.isPlaying());  // plays on awake
    w.Advance(1);
    // Lives average 0.75 s and none exceeds the 1 s already run, so births and deaths balance at
    // about 30 * 0.75 = 22.5; the margin of 6 absorbs the random lifetimes.
    EXPECT_NEAR(static_cast<float>(p.particleCount()), 30 * 0.75f, 6.0f);  // born for a second, half lived
    p.Stop();
    EXPECT_FALSE(p.isPlaying());
    EXPECT_TRUE(p.isAlive());
    size_t before = p.particleCount();
    w.Advance(0.45);  // the youngest have at least 0.5 s to live
    EXPECT_GT(p.particleCount(), 0u);
    EXPECT_LE(p.particleCount(), before);
    EXPECT_TRUE(p.isAlive());
    // 0.45 + 0.6 = 1.05 s since Stop, past the longest life of 1 s.
    w.Advance(0.6);  // the oldest possible one is gone by now
    EXPECT_EQ(p.particleCount(), 0u);
    EXPECT_FALSE(p.isAlive());
}

TEST(Particles, BurstsFireOncePerCycleAndAOneShotEmitterStopsAtTheEndOfItsDuration) {
    TestWorld w;
    ParticleSystem& p = Emitter(*w, R"(, "rate": 0, "looping": false, "duration": 1, "lifetime": 5,
        "bursts": [ { "time": 0, "count": 12 }, { "time": 0.5, "count": 3 } ])");
    // The burst at time 0 goes off in the very first frame. With a rate of 0 and lives of 5 s,
    // each count below is purely a sum of bursts.
    w.Frame();
    EXPECT_EQ(p.particleCount(), 12u);
    w.Advance(0.5);
    EXPECT_EQ(p.particleCount(), 15u);
    w.Advance(0.6);
    // About 1.1 s have passed, beyond the duration of 1, so emission has ended while the 15
    // particles live on.
    EXPECT_FALSE(p.isPlaying());
    EXPECT_TRUE(p.isAlive());
    EXPECT_EQ(p.particleCount(), 15u);
    p.Play();  // a new cycle
    w.Frame();
    // Play fires the burst at time 0 again and keeps the earlier particles: 15 + 12 = 27.
    EXPECT_EQ(p.particleCount(), 27u);
}

TEST(Particles, ParticlesFlyFromTheEmitterWithinTheConeUnderGravityAndStayInTheWorld) {
    TestWorld w;
    ParticleSystem& p = Emitter(*w, R"(, "playOnAwake": false, "startSpeed": [2, 4], "spreadAngle": 60,
        "lifetime": 10, "gravity": [0, -1])");
    GameObject& o = p.gameObject();
    o.transform.localPosition = {1, 2, 0};
    o.transform.SetLocalEulerAngles({0, 0, -90});  // up now points to +x
    // The emitter's pose is read at this call, so position and rotation have to be set before it.
    p.Emit(200);
    o.transform.localPosition = {50, 50, 0};  // particles already thrown do not follow
    w.Frame();
    for (const auto& q : p.particles()) {
        const Vec2 from = q.position - Vec2(1, 2);
        // One frame of gravity has already changed the velocity by (0, -1/60); taking that off
        // gives back the launch speed.
        const float speed = glm::length(q.velocity - Vec2(0, -1.0f / 60));
        EXPECT_GE(speed, 2 - 1e-3f);
        EXPECT_LE(speed, 4 + 1e-3f);
        // A spread of 60 means 30 degrees to either side. The extra half degree covers the first
        // frame's fall: at speed 2 a particle travels 1/30 while gravity lowers it by about
        // 1/3600, which tilts its path by less than 0.48 degrees.
        EXPECT_LE(std::abs(glm::degrees(std::atan2(from.y, from.x))), 30.5f);
    }
}

TEST(Particles, TheSameSeedThrowsTheSameParticles) {
    auto run = [](uint64_t seed) {
        TestWorld w;
        // Seeded before the emitter exists, because it plays on awake and draws random numbers
        // from then on.
        w->random().Seed(seed);
        ParticleSystem& p =
            Emitter(*w, R"(, "shape": "circle", "radius": 1, "startSpeed": [0, 3], "startSize": [0.1, 0.3])");
        w.Advance(1);
        std::vector<float> xs;
        // Adding the size to x lets one number per particle catch a difference in either.
        for (const auto& q : p.particles()) xs.push_back(q.position.x + q.size);
        return xs;
    };
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
}

TEST(Particles, EachParticleIsAQuadSizedAndColouredByItsAge) {
    TestWorld w;
    ParticleSystem& p = Emitter(*w, R"(, "playOnAwake": false, "startSpeed": 0, "lifetime": 1, "startSize": 0.4,
        "sizeOverLife": [1, 0], "startColor": "#FF0000", "colorOverLife": [[1, 1, 1, 1], [1, 1, 1, 0]],
        "sortingOrder": 4)");
    p.Emit(2);
    // Age 0.5 of a life of 1 halves the start size, 0.4 * 0.5 = 0.2, and brings alpha to 0.5.
    w.Advance(0.5);
    DrawList list;
    p.CollectDrawItems(list);
    // Both particles share one draw item, with four vertices and six indices for each quad.
    ASSERT_EQ(list.items().size(), 1u);
    const DrawItem& item = list.items()[0];
    EXPECT_EQ(item.sortingOrder, 4);
    EXPECT_EQ(item.texture, "");
    ASSERT_EQ(item.vertices.size(), 8u);
    ASSERT_EQ(item.indices.size(), 12u);
    // Halfway through its life: half the size, half the alpha, still red.
    EXPECT_NEAR(item.vertices[1].position.x - item.vertices[0].position.x, 0.2f, 1e-3f);
    EXPECT_NEAR(item.vertices[0].color.a, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(item.vertices[0].color.r, 1.0f);
    EXPECT_FLOAT_EQ(item.vertices[0].color.g, 0.0f);
    // A new start colour is for the particles born after it.
    p.startColor = {0, 0, 1, 1};
    p.Emit(1);
    // New particles are appended, so back() is the one just born and front() is one of the first
    // two, which keeps the red it was born with.
    EXPECT_FLOAT_EQ(p.particles().back().color.b, 1.0f);
    EXPECT_FLOAT_EQ(p.particles().front().color.r, 1.0f);
}

TEST(Particles, DeactivationClearsTheParticlesAndReactivationPlaysAgain) {
    TestWorld w;
    ParticleSystem& p = Emitter(*w, R"(, "rate": 20)");
    w.Advance(0.5);
    ASSERT_GT(p.particleCount(), 0u);
    p.gameObject().SetActive(false);
    EXPECT_FALSE(p.isAlive());
    p.gameObject().SetActive(true);
    EXPECT_TRUE(p.isPlaying());
}

TEST(Trail, KeepsOnlyTheLastTimeSecondsOfThePath) {
    TestWorld w;
    GameObject& o = Make(*w, R"({ "name": "ball", "components": [
        { "type": "TrailRenderer", "time": 0.5, "startWidth": 0.2, "endWidth": 0, "minVertexDistance": 0.01 } ] })");
    auto* trail = o.GetComponent<TrailRenderer>();
    Tween::MoveX(o, 4, 2);  // 2 units a second
    w.Advance(1.5);
    ASSERT_FALSE(trail->points().empty());
    const double now = w->time();
    EXPECT_LE(now - trail->points().front().time, 0.5 + 1e-6);
    // The oldest point may be at most one frame younger than the window, so the trail is not cut
    // too short either.
    EXPECT_GE(now - trail->points().front().time, 0.5 - 1.0 / 60 - 1e-6);
    EXPECT_NEAR(trail->points().back().position.x - trail->points().front().position.x, 1.0f, 0.05f);

    DrawList list;
    trail->CollectDrawItems(list);
    ASSERT_EQ(list.items().size(), 1u);
    const auto& v = list.items()[0].vertices;
    ASSERT_GE(v.size(), 4u);
    // Vertices come in pairs across the trail, from the tail to the object, so the last two span
    // startWidth and the first two nearly endWidth.
    EXPECT_NEAR(glm::length(v.back().position - v[v.size() - 2].position), 0.2f, 1e-3f);  // full width at the object
    EXPECT_LT(glm::length(v[1].position - v[0].position), 0.02f);                         // thin at the tail

    // Standing still, the trail runs out.
    w.Advance(1.2);
    // The move ended at 2 s and the clock is now at 2.7 s; 0.7 s of rest outlasts the trail's 0.5
    // s. A single point may remain, but it draws nothing.
    EXPECT_LE(trail->points().size(), 1u);
    DrawList empty;
    trail->CollectDrawItems(empty);
    EXPECT_TRUE(empty.items().empty());
}

TEST(Particles, TheLoaderChecksTheEmitterFields) {
    TestWorld w;
    struct Bad {
        const char* fields;
        const char* message;
    };
    // Each snippet breaks one rule, and only a fragment of the message is matched, so the text
    // around it may change freely.
    for (const Bad& b :
         {Bad{R"(, "lifetime": [2, 1])", "min first"}, Bad{R"(, "shape": "square")", "\"cone\" or \"circle\""},
          Bad{R"(, "bursts": [ { "time": 0 } ])", "needs a \"count\""},
          Bad{R"(, "colorOverLife": ["#FFFFFF"])", "[colour at birth, colour at the end]"}}) {
        SCOPED_TRACE(b.fields);
        try {
            Emitter(*w, b.fields);
            // Reached only if the bad snippet loaded without throwing.
            ADD_FAILURE() << "loaded";
        } catch (const SceneError& e) {
            EXPECT_NE(std::string(e.what()).find(b.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace zentik::testing
