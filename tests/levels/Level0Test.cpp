// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Level 0 on the real "Levels" scene: the ball rolls under the physics engine to the fir tree,
// bursts, and the insect runs off on its timeline; stops and restarts from any moment.
#include <gtest/gtest.h>

#include "levels/LevelsScene.hpp"
#include "levels/level0/BukashkaController.hpp"
#include "levels/level0/NolController.hpp"
#include "levels/level0/SharController.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/Tween.hpp"
#include "platform/physics/Physics2D.hpp"

namespace zentik::testing {
namespace {

// Steps the world w frame by frame and compares the ball, the insect and the logged events with
// what the level should show at set moments. RunToBurst returns the time of the first frame that
// holds an object named "explosion", and AdvanceTo measures later checks from that time, so they
// do not depend on how long the ball rolled. World time only moves forward, so checks inside a
// test must stay in timeline order. The remaining tests stop or restart the level before the
// contact, just after it and during the insect's run, and look for leftovers such as tweens,
// sounds or extra objects.
constexpr const char* kLevel = "content/level_0";

class Level0 : public LevelsScene {
protected:
    // The ball must be found even while it is switched off, because tests read its position and
    // state after the burst and after a stop.
    GameObject& ball() { return *w->Find("content/level_0/sharik", true); }
    GameObject& insect() { return *w->Find("content/level_0/bukashka", true); }
    SharController& shar() { return *ball().GetComponent<SharController>(); }
    BukashkaController& bukashka() { return *insect().GetComponent<BukashkaController>(); }
    Animator& insectAnim() { return *insect().GetComponent<Animator>(); }
    AudioSource& insectSound() { return *insect().GetComponent<AudioSource>(); }
    Vec2 ballVelocity() { return ball().GetComponent<Rigidbody2D>()->velocity(); }
    // Angles come back in degrees from 0 to 360, so a turn of -25 reads as 335. That is why the
    // checks are written as 360 - 25 and 360 - 50.
    float insectTurn() { return insect().transform.eulerAngles().z; }

    // Runs frames until the ball bursts; the time of the frame it touched the tree.
    double RunToBurst(double limit = 12) {
        // The limit counts world time, not real time, so a slow machine does not make the search
        // fail.
        const double until = w->time() + limit;
        // The frame is stepped before the search, so an "explosion" still present from an earlier
        // burst would end the loop after one frame. Call this only when the previous burst is
        // gone.
        while (w->time() < until) {
            w.Frame();
            if (w->Find("explosion")) return w->time();
        }
        // ADD_FAILURE marks the test as failed but does not leave it, so a time is still returned
        // and the caller goes on; callers that use the burst object need their own ASSERT.
        ADD_FAILURE() << "the ball never reached the tree";
        return w->time();
    }
    // Advances to `seconds` after the moment `from` (to the frame).
    void AdvanceTo(double from, double seconds) { w.Advance(from + seconds - w->time()); }
};

TEST_F(Level0, TheBallRollsToTheTreeBurstsThereAndTheInsectRunsOffOnItsTimeline) {
    StartGame();
    EXPECT_TRUE(ball().activeSelf());
    w.Frame();
    EXPECT_LT(ballVelocity().x, -2) << "launched to the left";
    EXPECT_EQ(insectAnim().currentState(), "smotrit");
    const Vec3 insectStart = insect().transform.localPosition;

    const double hit = RunToBurst();
    GameObject* burst = w->Find("explosion");
    // The following lines dereference the pointer, so a missing burst has to end the test here.
    ASSERT_TRUE(burst);
    EXPECT_EQ(burst->parent(), nullptr) << "a root of its own, outside the ball";
    // The ball is only switched off by the burst, not destroyed, so its transform still tells
    // where and at what angle it was hit.
    EXPECT_NEAR(burst->transform.position().x, ball().transform.position().x, 1e-3) << "where the ball was";
    EXPECT_NEAR(burst->transform.position().y, ball().transform.position().y, 1e-3);
    EXPECT_NEAR(burst->transform.eulerAngles().z, ball().transform.eulerAngles().z, 1e-2) << "turned as the ball";
    EXPECT_FALSE(ball().activeSelf());
    EXPECT_LT(ball().transform.position().x, shar().startPos.x - 3) << "it rolled a good way first";
    EXPECT_EQ(w.Events("sound", "", "explosion").size(), 1u) << "the pop";
    EXPECT_EQ(insectAnim().currentState(), "ujas");

    AdvanceTo(hit, 0.1);
    EXPECT_NEAR(insectTurn(), 0, 1e-3) << "the turn waits 0.1 s";
    // Stops one frame short of 0.2 s, so that the single frame below crosses the moment when the
    // burst ends.
    AdvanceTo(hit, 0.2 - 1.0 / 60);
    EXPECT_TRUE(w->Find("explosion")) << "the burst lasts 0.2 s";
    EXPECT_TRUE(w.Events("sound", "", "content/level_0/bukashka").empty());
    w.Frame();
    EXPECT_FALSE(w->Find("explosion"));
    // The turn lasts from 0.1 to 0.3 s and covers 50 degrees, so 0.2 s is its middle. At 250
    // degrees a second one frame is about 4.2 degrees, which the tolerance of 5 covers.
    EXPECT_NEAR(insectTurn(), 360 - 25, 5) << "half-way through the turn";
    EXPECT_EQ(insect().transform.localPosition, insectStart) << "the run starts at 0.2 s";
    w.Frame();
    auto runSound = w.Events("sound", "", "content/level_0/bukashka");
    ASSERT_EQ(runSound.size(), 1u);
    // The event carries its own time stamp, so the start of the sound is checked to within one
    // frame, with 1e-6 added for rounding.
    EXPECT_NEAR(runSound[0]["t"].get<double>() - hit, 0.2, 1.0 / 60 + 1e-6);
    EXPECT_NE(insect().transform.localPosition, insectStart);
    AdvanceTo(hit, 0.3);
    EXPECT_NEAR(insectTurn(), 360 - 50, 1e-2) << "the turn ends at 0.3 s";

    AdvanceTo(hit, 4.2 - 1.0 / 60);
    EXPECT_TRUE(insect().activeSelf()) << "still running just before 4.2 s";
    // Two frames are stepped from just before 4.2 s, so the end of the run is passed even if the
    // contact time and the frame grid differ by a frame. The 1/30 s tolerance on the event below
    // is the same two frames.
    w.Frame();
    w.Frame();
    EXPECT_FALSE(insect().activeSelf()) << "hidden at the end of its run, 4.2 s after the contact";
    EXPECT_FALSE(insectSound().isPlaying());
    EXPECT_EQ(insect().transform.localPosition, Vec3(8, -6, 0)) << "off the board, down on the right";
    EXPECT_NEAR(w.Events("active", "", "content/level_0/bukashka").back()["t"].get<double>() - hit, 4.2, 1.0 / 30);
}

// A wall in the ball's way, under different names: only "Elka" bursts the ball.
class Level0Obstacle : public Level0, public ::testing::WithParamInterface<const char*> {};

TEST_P(Level0Obstacle, AnythingNotNamedElkaLetsTheBallRollOn) {
    StartGame();
    GameObject& wall = w->CreateObject(GetParam(), w->Find(kLevel));
    // The ball comes from the right, so it stays at x above 2 if this wall holds it. With a width
    // of 0.5 the wall spans x 1.75 to 2.25.
    wall.transform.localPosition = {2, -3.5, 0};
    wall.AddComponent<BoxCollider2D>()->size = {0.5, 2};
    const Vec3 insectStart = insect().transform.localPosition;
    w.Advance(6);
    EXPECT_TRUE(ball().activeSelf());
    EXPECT_GT(ball().transform.localPosition.x, 2) << "stopped by the wall, not burst";
    EXPECT_FALSE(w->Find("explosion"));
    EXPECT_EQ(insectAnim().currentState(), "smotrit");
    EXPECT_EQ(insect().transform.localPosition, insectStart);
    // An unmoved insect alone could still have a delayed run pending; the absence of a tween shows
    // that none was scheduled.
    EXPECT_FALSE(Tween::IsTweening(insect()));
}

// The near misses differ from "Elka" in case, by a suffix and by a trailing space, so a comparison
// that ignored case, matched a prefix or trimmed the name would fail here.
INSTANTIATE_TEST_SUITE_P(Names, Level0Obstacle, ::testing::Values("elka", "Elka2", "Elka ", "korova"));

TEST_F(Level0, AStopBeforeTheContactPutsTheBallBackAtRestAndHidesTheInsect) {
    StartGame();
    w.Advance(1);
    // Without proof that the ball has left its start, the check of its reset position would pass
    // even if the stop moved nothing.
    ASSERT_LT(ball().transform.localPosition.x, shar().startPos.x - 1);
    Send(kLevel, "StopLevel");
    EXPECT_FALSE(ball().activeSelf());
    // No frame runs between the message and these checks, so the stop has to put the ball back
    // immediately.
    EXPECT_EQ(ball().transform.localPosition, shar().startPos);
    EXPECT_EQ(ballVelocity(), Vec2(0, 0));
    EXPECT_FALSE(insect().activeSelf());
    EXPECT_FALSE(insectSound().isPlaying());
    w.Advance(8);
    EXPECT_FALSE(w->Find("explosion")) << "a hidden ball never bursts";

    Send(kLevel, "StartLevel");
    w.Frame();
    EXPECT_TRUE(ball().activeSelf());
    EXPECT_NEAR(ball().transform.localPosition.y, shar().startPos.y, 0.05) << "launched from where it was put";
    EXPECT_LT(ball().transform.localPosition.x, shar().startPos.x);
    // Together with the check above, this brackets one frame of travel: the ball has moved left,
    // but by less than 0.1, which is a speed below 6 units a second at 60 frames.
    EXPECT_GT(ball().transform.localPosition.x, shar().startPos.x - 0.1);
    EXPECT_TRUE(insect().activeSelf());
    EXPECT_EQ(insectAnim().currentState(), "smotrit");
}

TEST_F(Level0, AStopJustAfterTheBurstLeavesNothingBehind) {
    StartGame();
    // Counted after the start and before the burst, so the number excludes the explosion and can
    // be compared once that has removed itself.
    const size_t objects = ObjectCount();
    const double hit = RunToBurst();
    // At 0.1 s the insect's run is scheduled but has not begun, so the stop has to cancel a
    // waiting tween rather than a moving one.
    AdvanceTo(hit, 0.1);
    Send(kLevel, "StopLevel");
    EXPECT_FALSE(insect().activeSelf());
    EXPECT_FALSE(Tween::IsTweening(insect()));
    EXPECT_TRUE(w->Find("explosion")) << "the burst keeps its own timer";
    AdvanceTo(hit, 0.2);
    w.Frame();
    EXPECT_FALSE(w->Find("explosion"));
    EXPECT_EQ(ObjectCount(), objects);
    w.Advance(5);
    EXPECT_FALSE(insect().activeSelf()) << "the cancelled run does not come back";
    EXPECT_TRUE(w.Events("sound", "", "content/level_0/bukashka").empty()) << "nor its sound";
}

TEST_F(Level0, ARestartWhileTheInsectRunsBringsBackTheOpening) {
    StartGame();
    const Vec3 insectStart = insect().transform.localPosition;
    const Quat insectRot = insect().transform.rotation();
    const double hit = RunToBurst();
    AdvanceTo(hit, 1.5);
    // Sound and movement are both confirmed first, so the checks after the restart really show a
    // run being undone.
    ASSERT_TRUE(insectSound().isPlaying());
    ASSERT_NE(insect().transform.localPosition, insectStart);

    w.Tap("refreshButton");
    EXPECT_FALSE(Tween::IsTweening(insect()));
    EXPECT_TRUE(insect().activeSelf());
    EXPECT_EQ(insect().transform.localPosition, insectStart);
    // The dot product of two unit quaternions is 1 when they are the same rotation, which avoids
    // comparing angles that wrap at 360.
    EXPECT_NEAR(glm::dot(insect().transform.rotation(), insectRot), 1, 1e-5);
    EXPECT_EQ(insectAnim().currentState(), "smotrit");
    EXPECT_FALSE(insectSound().isPlaying());
    EXPECT_TRUE(ball().activeSelf());
    EXPECT_LT(ballVelocity().x, -2);
    EXPECT_NEAR(ball().transform.localPosition.y, shar().startPos.y, 0.05);

    // The first run would have hidden the insect at 4.2 s, so 4.5 s is late enough to catch an end
    // callback that survived the restart.
    AdvanceTo(hit, 4.5);
    EXPECT_TRUE(insect().activeSelf()) << "the old run's end does not hide the new insect";
    // A burst is visible for only 0.2 s, so this finds the second one only because the new roll
    // takes longer than the 3 s between the restart at 1.5 s and now.
    const double again = RunToBurst();
    EXPECT_GT(again, hit + 3) << "the ball rolled the whole way again";
    EXPECT_EQ(insectAnim().currentState(), "ujas");
}

}  // namespace
}  // namespace zentik::testing
