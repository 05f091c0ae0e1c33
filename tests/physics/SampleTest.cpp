// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The physics sample as a child would play it: the ball lands with sparks and a low pop, a tap
// drops it again, and taps on the sun and the cloud switch the sun's animation.
#include <gtest/gtest.h>

#include "physics/Snippet.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/particles/ParticleSystem.hpp"
#include "platform/render/Graphic.hpp"
#include "platform/scene/SceneBuilder.hpp"
#include "platform/services/Camera.hpp"
#include "platform/services/Resources.hpp"
#include "support/TestWorld.hpp"

namespace zentik::testing {
namespace {

struct SampleFixture {
    TestWorld w;
    GameObject* demo = nullptr;
    SampleFixture() {
        Make(*w, R"({ "name": "cam", "tag": "MainCamera", "position": [0, 0, -10],
                      "components": [ { "type": "Camera", "orthographicSize": 5 } ] })");
        auto t = w->resources().LoadTemplate("sample_physics");
        if (t) demo = Instantiate(*t);
    }
    std::vector<nlohmann::ordered_json> Pops() const {
        std::vector<nlohmann::ordered_json> out;
        for (auto& e : w.Events("sound"))
            if (e["clip"] == "sounds/ball_pop.wav") out.push_back(e);
        return out;
    }
};

TEST(PhysicsSample, TheBallLandsOnTheBoxWithSparksAndALowPopAndATapDropsItAgain) {
    SampleFixture f;
    ASSERT_TRUE(f.demo);
    GameObject* ball = f.w->Find("physicsDemo/ball");
    auto* sparks = f.w->Find("physicsDemo/sparks")->GetComponent<ParticleSystem>();
    ASSERT_TRUE(ball && sparks);
    EXPECT_FALSE(sparks->isAlive());
    // Its bottom falls 3.85 units onto the box's top: about 0.89 s.
    f.w.Advance(0.85);
    EXPECT_TRUE(f.Pops().empty());
    f.w.Advance(0.1);
    auto pops = f.Pops();
    ASSERT_EQ(pops.size(), 1u);
    EXPECT_FLOAT_EQ(pops[0]["pitch"].get<float>(), 0.6f);
    EXPECT_EQ(pops[0]["object"], "physicsDemo/ball");
    EXPECT_TRUE(sparks->isAlive());
    EXPECT_NEAR(sparks->transform().position().y, -1.35f, 0.1f);  // where the ball met the box

    f.w.Advance(4);  // a few smaller bounces, then it rests
    const size_t bounces = f.Pops().size();
    EXPECT_GE(bounces, 2u);
    EXPECT_NEAR(ball->transform.position().y, -0.85f, 0.03f);
    EXPECT_FALSE(sparks->isAlive());

    f.w.Tap("ball");
    EXPECT_GT(ball->transform.position().y, 2.9f);
    f.w.Advance(1);
    EXPECT_EQ(f.Pops().size(), bounces + 1);
}

TEST(PhysicsSample, TapsOnTheSunAndTheCloudSwitchTheSunsAnimation) {
    SampleFixture f;
    ASSERT_TRUE(f.demo);
    auto* sun = f.w->Find("physicsDemo/sun")->GetComponent<Animator>();
    f.w.Frame();
    EXPECT_EQ(sun->currentState(), "shine");
    f.w.Tap("cloud");
    EXPECT_EQ(sun->currentState(), "doze");
    f.w.Advance(1.5);
    EXPECT_EQ(sun->currentState(), "sleep");
    EXPECT_NEAR(f.w->Find("physicsDemo/sun/face")->GetComponent<Graphic>()->color.a, 0.5f, 1e-3f);
    f.w.Tap("sun");
    EXPECT_EQ(sun->currentState(), "look");
    f.w.Advance(1.5);
    EXPECT_EQ(sun->currentState(), "shine");
    EXPECT_FLOAT_EQ(f.w->Find("physicsDemo/sun/face")->GetComponent<Graphic>()->color.a, 1.0f);
}

}  // namespace
}  // namespace zentik::testing
