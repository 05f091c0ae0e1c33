// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Level 9 on the real "Levels" scene: nine strawberries drop into the jar one every 1.5 s, take
// its tint and sound once; the lid at 13.5 s; stops mid-way; the jar holds them at any frame rate.
#include <gtest/gtest.h>

#include "levels/DigitLevel.hpp"
#include "levels/level9/DevyatController.hpp"
#include "levels/level9/Klubnika.hpp"
#include "platform/physics/Physics2D.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace zentik::testing {
namespace {

// Watches strawberries and the lid being made on a timer and falling under physics, at the usual
// frame length and at three chosen ones. The controller's made() list holds what the current run
// created, strawberries and lid together, and a stop or restart has to empty it and destroy those
// objects. Klubnika on the model supplies the tint that a berry should take on contact. InJar
// judges a berry by its position, not by its outline, and measures from the jar's own place in the
// scene.
class Level9 : public DigitLevel {
protected:
    DevyatController& devyat() { return controller<DevyatController>(); }
    // Inside the jar's glass: between its walls, above its floor, below its rim.
    bool InJar(const GameObject& o) {
        const Vec3 jar = w->Find(PathOf(9) + "/banka")->transform.position();
        const Vec3 p = o.transform.position();
        return std::abs(p.x - jar.x) < 1.3f && p.y > jar.y - 1.55f && p.y < jar.y + 1.2f;
    }
};

TEST_F(Level9, NineStrawberriesOneEveryOneAndAHalfSecondsThenTheLid) {
    GoTo(9);
    const double start = w->time();
    const Color glass = devyat().klubnika->GetComponent<Klubnika>()->cvetvbanke;
    for (int n = 1; n <= 9; ++n) {
        // The first berry comes with the start itself and the ninth at 1.5 * 8 = 12 s; 0.02 s is
        // added so that the frame which makes the berry has run.
        AdvanceTo(start, 1.5 * (n - 1) + 0.02);
        EXPECT_EQ(Named("klubnika").size(), static_cast<size_t>(n)) << "at " << 1.5 * (n - 1) << " s";
    }
    EXPECT_TRUE(Named("krishka").empty());
    AdvanceTo(start, 13.52);
    ASSERT_EQ(Named("krishka").size(), 1u) << "the lid at 13.5 s";
    // Nine strawberries and the lid.
    EXPECT_EQ(devyat().made().size(), 10u);
    EXPECT_EQ(Sounds("sounds/lid_clink.wav"), 1u);
    // The last berry fell at 12 s and the lid at 13.5 s, so both need a moment to come to rest
    // before their places are judged.
    w.Advance(2);
    for (GameObject* berry : Named("klubnika")) {
        EXPECT_EQ(berry->parent(), nullptr);
        EXPECT_TRUE(InJar(*berry)) << berry->transform.position().x << ", " << berry->transform.position().y;
        EXPECT_EQ(berry->GetComponent<SpriteRenderer>()->color, glass) << "tinted by the jar";
        EXPECT_TRUE(berry->GetComponent<Klubnika>()->landed());
    }
    EXPECT_EQ(Sounds("sounds/strawberry.wav"), 9u) << "each sounds once, however it bounced";
}

TEST_F(Level9, AStopAfterFourStrawberriesEndsTheDropsAndRemovesExactlyThose) {
    GoTo(9);
    const size_t objects = ObjectCount() - Named("klubnika").size();  // the first is made with the start
    // Drops at 0, 1.5, 3 and 4.5 s make four; the fifth would come at 6 s.
    w.Advance(5);
    ASSERT_EQ(Named("klubnika").size(), 4u);
    Send(PathOf(9), "StopLevel");
    w.Frame();
    EXPECT_TRUE(Named("klubnika").empty());
    EXPECT_TRUE(devyat().made().empty());
    EXPECT_EQ(ObjectCount(), objects);
    const size_t sounds = Sounds("sounds/strawberry.wav");
    // This reaches about 17 s after the start, past the ninth berry and the lid, so no drop of the
    // old run can be still to come.
    w.Advance(12);
    EXPECT_TRUE(Named("klubnika").empty()) << "no more strawberries";
    EXPECT_TRUE(Named("krishka").empty()) << "and no lid";
    EXPECT_EQ(Sounds("sounds/strawberry.wav"), sounds) << "no contact from a destroyed strawberry";
}

TEST_F(Level9, ARestartRightAfterTheLidStartsAgainFromOneStrawberry) {
    GoTo(9);
    // Just 0.1 s after the lid, when the list is at its longest and the lid is still new.
    w.Advance(13.6);
    ASSERT_EQ(devyat().made().size(), 10u);
    w.Tap("refreshButton");
    w.Frame();
    EXPECT_EQ(Named("klubnika").size(), 1u);
    EXPECT_TRUE(Named("krishka").empty());
    EXPECT_EQ(devyat().made().size(), 1u);
}

TEST_F(Level9, AStrawberryIsTintedByAnyTriggerOnItsWay) {
    GoTo(9);
    GameObject& zone = w->CreateObject("not the jar");
    // The zone is 2 by 0.4 units, so relative to the model it spans x from -1.55 to 0.45 and y
    // from -1.7 to -1.3, across the berry's path and well above the jar.
    zone.transform.localPosition = devyat().klubnika->transform.position() + Vec3(-0.55f, -1.5f, 0);
    auto* trigger = zone.AddComponent<BoxCollider2D>();
    // As a trigger it reports the contact without stopping the berry.
    trigger->isTrigger = true;
    trigger->size = {2, 0.4f};
    const Color glass = devyat().klubnika->GetComponent<Klubnika>()->cvetvbanke;
    GameObject* berry = Named("klubnika").at(0);
    // Half a second is short enough that no second berry exists, the next being due at 1.5 s.
    w.Advance(0.5);
    // This rules out the jar as the source of the tint.
    EXPECT_GT(berry->transform.position().y, devyat().klubnika->transform.position().y - 3) << "above the jar still";
    EXPECT_EQ(berry->GetComponent<SpriteRenderer>()->color, glass);
}

// The same drops stepped at a child's tablet's 30, a phone's 60 and a fast screen's 120 frames a
// second: all nine end inside the jar (none through a wall or the floor) and come to rest.
class Level9Rate : public Level9, public ::testing::WithParamInterface<int> {};

TEST_P(Level9Rate, TheJarHoldsNineStrawberriesStillWithoutTunnelling) {
    GoTo(9);
    const float dt = 1.0f / static_cast<float>(GetParam());
    // The step count grows with the rate so that the simulated time stays at 18 s: 540 steps at 30
    // a second, 2160 at 120. That is 4.5 s after the lid, time for the heap to settle.
    for (int i = 0; i < GetParam() * 18; ++i) {
        w->Step(dt);
        // Checked after each step, not just at the end, so a berry that slips through is reported
        // with the time at which it happened.
        for (GameObject* berry : Named("klubnika"))
            ASSERT_GT(berry->transform.position().y, -4.2) << "through the floor at " << w->time();
    }
    const auto berries = Named("klubnika");
    ASSERT_EQ(berries.size(), 9u);
    for (GameObject* berry : berries) {
        EXPECT_TRUE(InJar(*berry)) << berry->transform.position().x << ", " << berry->transform.position().y;
        // A berry can be inside the jar and still tremble, so position alone does not show that
        // the heap is stable.
        EXPECT_LT(glm::length(berry->GetComponent<Rigidbody2D>()->velocity()), 0.05) << "at rest, no jitter";
    }
    std::vector<Vec3> settled;
    for (GameObject* berry : berries) settled.push_back(berry->transform.position());
    // Two more seconds at the same rate show slow creep that a single low speed reading would
    // miss. The berry pointers stay valid, as nothing stops or restarts the level here.
    for (int i = 0; i < GetParam() * 2; ++i) w->Step(dt);
    for (size_t i = 0; i < berries.size(); ++i)
        EXPECT_LT(glm::distance(berries[i]->transform.position(), settled[i]), 0.01) << "still two seconds later";
}

INSTANTIATE_TEST_SUITE_P(FramesASecond, Level9Rate, ::testing::Values(30, 60, 120));

}  // namespace
}  // namespace zentik::testing
