// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The scenery that reacts to taps. The rain cloud, the butterfly and the cow are level 0's own,
// on the real "Levels" scene; the snow cloud is level 7's; the balloons, which the quiz and the
// levels make as they need them, are small fixtures of the real components and art.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "frame/SoundManager.hpp"
#include "levels/LevelsScene.hpp"
#include "levels/scenery/Babochka.hpp"
#include "levels/scenery/Dojd.hpp"
#include "levels/scenery/Sharik.hpp"
#include "levels/scenery/Sneg.hpp"
#include "levels/scenery/korova.hpp"
#include "levels/scenery/shar.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/particles/ParticleSystem.hpp"
#include "platform/render/Graphic.hpp"
#include "platform/scene/SceneBuilder.hpp"

namespace zentik::testing {
namespace {

// Every test in this fixture begins with level 0 already running, so the taps reach live scenery.
// The helpers look their objects up again at each call instead of keeping pointers.
class Scenery : public LevelsScene {
protected:
    void SetUp() override {
        LevelsScene::SetUp();
        // StartGame has fatal assertions. When one fails, the framework skips the test body, so no
        // test taps a scene that did not start.
        StartGame();
    }
    GameObject& cloud() { return *w->Find("content/level_0/oblako", true); }
    ParticleSystem& rain(GameObject& c) { return *c.GetComponentInChildren<ParticleSystem>(true); }
    SoundManager& sounds() { return *SoundManager::instance; }
    AudioSource& rainSound() { return *w->Find("SoundManager")->GetComponent<AudioSource>(); }
    // Counts from the world's event log, which keeps growing through a test: the numbers expected
    // below are totals so far, not sounds since the last tap.
    size_t Sounds(const std::string& clip) {
        size_t n = 0;
        for (auto& e : w.Events("sound"))
            if (e["clip"] == clip) ++n;
        return n;
    }
    float ScaleOf(const char* path) { return w->Find(path, true)->transform.localScale.x; }
};

TEST_F(Scenery, TheRainCloudGoesFromDryToRainingToFadingAndOnlyADryCloudRainsAgain) {
    ASSERT_FALSE(rain(cloud()).isAlive()) << "dry at the start";
    w.Tap("oblako");
    EXPECT_TRUE(rain(cloud()).isPlaying());
    EXPECT_EQ(sounds().dojdcount, 1);
    EXPECT_TRUE(rainSound().clipPlaying());
    EXPECT_EQ(Sounds("sounds/thunder.wav"), 1u);
    // At 60 frames a second the squash takes 12 frames, and the tap has already run the first, so
    // 11 remain. The next step needs no such correction, as it starts exactly at the turn.
    w.Advance(0.2 - 1.0 / 60);  // the squash began in the frame of the release
    EXPECT_NEAR(cloud().transform.localScale.x, 0.8f, 1e-3) << "squashed in 0.2 s";
    w.Advance(0.2);
    EXPECT_NEAR(cloud().transform.localScale.x, 1.0f, 1e-3) << "and back in 0.2 s more";
    w.Advance(1);

    // Two states are told apart here: isPlaying is about new drops, isAlive about drops still in
    // the air. The count and the sound follow the first, so they end with the tap and not with the
    // last drop.
    w.Tap("oblako");
    EXPECT_FALSE(rain(cloud()).isPlaying());
    EXPECT_TRUE(rain(cloud()).isAlive()) << "the last drops are still falling";
    EXPECT_EQ(sounds().dojdcount, 0);
    EXPECT_FALSE(rainSound().clipPlaying());

    w.Advance(0.3);
    w.Tap("oblako");
    // Over 0.4 s have passed since the second tap, so its squash is finished and a scale below 0.9
    // can only come from the third.
    w.Advance(0.1);
    EXPECT_LT(cloud().transform.localScale.x, 0.9f) << "a tap while the drops fall only squashes";
    EXPECT_FALSE(rain(cloud()).isPlaying());
    EXPECT_EQ(sounds().dojdcount, 0);
    EXPECT_EQ(Sounds("sounds/thunder.wav"), 1u);

    w.Advance(1.2);
    // Checked before the tap, because a cloud with drops left would only squash, and the failures
    // below would then point at the wrong cause.
    ASSERT_FALSE(rain(cloud()).isAlive());
    w.Tap("oblako");
    EXPECT_TRUE(rain(cloud()).isPlaying());
    EXPECT_EQ(sounds().dojdcount, 1);
    EXPECT_EQ(Sounds("sounds/thunder.wav"), 2u);
}

// The counter in SoundManager holds how many clouds are raining, and the one rain sound plays
// while it is above zero. The test takes it through 2, 1 and 0 by taps, then from 2 to 0 by a
// level stop, then through 1 and 0 again.
TEST_F(Scenery, TwoCloudsShareTheRainAndALevelStopDriesThemSoTheCountStaysRight) {
    // The second cloud is not level 0's: it stands for a cloud of another level, which only the
    // shared rain tells that a level stopped.
    GameObject* second = Instantiate(cloud(), nullptr, Vec3{-1, 1, 0});
    ASSERT_TRUE(second);
    // A name of its own lets Tap address the two clouds separately.
    second->name = "oblako2";
    w.Tap("oblako");
    w.Tap("oblako2");
    EXPECT_EQ(sounds().dojdcount, 2);
    w.Advance(1);
    w.Tap("oblako");
    EXPECT_EQ(sounds().dojdcount, 1);
    EXPECT_TRUE(rainSound().clipPlaying()) << "the other cloud still rains";
    w.Tap("oblako2");
    EXPECT_EQ(sounds().dojdcount, 0);
    EXPECT_FALSE(rainSound().clipPlaying()) << "stops with the last cloud";

    // Both clouds must be dry first: a tap on one with falling drops starts no rain, and the count
    // would not reach the 2 that the level stop needs.
    w.Advance(1.5);
    w.Tap("oblako");
    w.Tap("oblako2");
    ASSERT_EQ(sounds().dojdcount, 2);
    Send("content/level_0", "StopLevel");
    EXPECT_FALSE(rainSound().clipPlaying()) << "a level stop silences the rain";
    EXPECT_EQ(sounds().dojdcount, 0);
    // The count and the sound are already checked right after the message, but the clouds get one
    // frame to notice the stop before their particles are checked.
    w.Frame();
    EXPECT_FALSE(rain(cloud()).isPlaying()) << "and the clouds stop raining with it";
    EXPECT_FALSE(rain(*second).isPlaying());

    w.Advance(1.5);
    Send("content/level_0", "StartLevel");
    w.Tap("oblako2");
    // A cloud that still took itself for raining after the stop would subtract here and leave -1
    // instead of 1.
    EXPECT_EQ(sounds().dojdcount, 1);
    w.Advance(1);
    w.Tap("oblako2");
    EXPECT_EQ(sounds().dojdcount, 0);
    EXPECT_FALSE(rainSound().clipPlaying()) << "the count did not drift below zero";
}

TEST_F(Scenery, TheButterflyStopsWithoutASoundAndStartsAgainWithOne) {
    Animator& anim = *w->Find("babochka")->GetComponent<Animator>();
    ASSERT_TRUE(anim.enabled());
    w.Tap("babochka");
    EXPECT_FALSE(anim.enabled());
    // A copy, not a reference: the comparisons below need the value from this moment, and a
    // reference would compare the wing with itself.
    const Vec3 wing = w->Find("content/level_0/babochka/krylo_p")->transform.localScale;
    w.Advance(0.3);
    EXPECT_EQ(w->Find("content/level_0/babochka/krylo_p")->transform.localScale, wing) << "its pose stays";
    EXPECT_EQ(Sounds("sounds/butterflies.wav"), 0u);
    w.Tap("babochka");
    EXPECT_TRUE(anim.enabled());
    EXPECT_EQ(Sounds("sounds/butterflies.wav"), 1u);
    w.Advance(0.1);
    EXPECT_NE(w->Find("content/level_0/babochka/krylo_p")->transform.localScale, wing) << "flapping again";
}

TEST_F(Scenery, TheCowSwellsDuringTheFirstHalfOfItsMooAndShrinksInTheSecond) {
    // Read before Tap, because Tap itself moves the clock. The swelling is timed from the release.
    const double tapped = w->time() + 1.0 / 60;  // pressed, then released a frame later
    w.Tap("korova");
    auto moo = w.Events("sound", "", "content/level_0/korova");
    ASSERT_EQ(moo.size(), 1u);
    // The half length comes from the logged sound, so the test still holds when the clip is
    // replaced by a longer or shorter one.
    const double half = moo[0]["length"].get<double>() / 2;
    // With a very short clip the quarter points would lie only a few frames apart and the
    // tolerances below would mean little.
    ASSERT_GT(half, 0.1);
    // Takes a moment counted from the release and advances by what is left until then, so rounding
    // to frames does not add up over the four calls. The moments must be asked for in rising
    // order.
    const auto at = [&](double s) {
        w.Advance(tapped + s - w->time());
        return ScaleOf("content/level_0/korova");
    };
    // The scale goes evenly from 1 to 1.1 and back: a quarter of the way through the moo it is
    // 1.05, at the middle 1.1, at three quarters 1.05 again. The last check waits one frame past
    // the end and is much stricter, as the cow must be back at its own size.
    EXPECT_NEAR(at(half / 2), 1.05f, 0.01f);
    EXPECT_NEAR(at(half), 1.1f, 0.005f);
    EXPECT_NEAR(at(half * 1.5), 1.05f, 0.01f);
    EXPECT_NEAR(at(half * 2 + 1.0 / 60), 1.0f, 1e-4);
}

// Leaving the level and coming back, or restarting it, shows the scenery as the scene has it.
class SceneryBack : public Scenery, public ::testing::WithParamInterface<const char*> {};

// The taps disturb the cloud, the butterfly and the cow, then the level is restarted or left and
// entered again. Both ways must end in the same state.
TEST_P(SceneryBack, AfterARestartOrAReturnTheSceneryIsAsTheSceneHasIt) {
    w.Tap("oblako");
    w.Tap("babochka");
    w.Tap("korova");
    w.Advance(0.3);
    if (std::string(GetParam()) == "restart") {
        w.Tap("refreshButton");
    } else {
        w.Tap("nextButton");
        w.Advance(1.1);
        w.Tap("backButton");
        w.Advance(1.1);
    }
    w.Advance(0.1);  // the buttons' click is over
    EXPECT_EQ(ScaleOf("content/level_0/oblako"), 1.0f);
    // After a restart only about 0.1 s has gone by, too little for drops to fall out by
    // themselves, so they must have been removed.
    EXPECT_FALSE(rain(cloud()).isAlive());
    EXPECT_TRUE(w->Find("babochka")->GetComponent<Animator>()->enabled());
    EXPECT_EQ(ScaleOf("content/level_0/korova"), 1.0f);
    EXPECT_FALSE(w->Find("korova")->GetComponent<AudioSource>()->isPlaying());
    EXPECT_FALSE(rainSound().clipPlaying());
    w.Tap("oblako");
    // One, not two: the rain that was cut short must no longer be counted.
    EXPECT_EQ(sounds().dojdcount, 1) << "the cloud rains again at the first tap";
}

// The value is compared with "restart" only; another string added here would run the next-and-back
// branch.
INSTANTIATE_TEST_SUITE_P(Ways, SceneryBack, ::testing::Values("restart", "return"));

// --- the snow cloud of level 7, and balloons ---

const char* kRisingBalloon = R"({ "template": "t_sharik", "object": {
  "name": "sharik",
  "components": [ { "type": "SpriteRenderer", "sprite": "art/scenery/balloon.svg", "size": [0, 1.6] },
                  { "type": "Sharik", "massivCvetov": ["#E53935", "#43A047", "#29B6F6"], "explosion": "#boom" } ],
  "children": [ { "id": "boom", "name": "vzryv", "active": false, "position": [0, 0.3],
                  "components": [ { "type": "AudioSource", "clip": "sounds/balloon_pop.wav", "playOnAwake": true },
                                  { "type": "ParticleSystem", "looping": false, "rate": 0, "bursts": [ { "count": 12 } ] } ] } ] } })";

// Here the burst is a sibling of the balloon, not its child, and serves as a model to copy. The
// offset and the turn of 20 degrees are there so that the copy's place and angle can be checked
// against the balloon's.
const char* kShortBalloon = R"({ "template": "t_shar", "object": {
  "name": "shariki",
  "children": [
    { "name": "shar", "position": [1, 2], "rotation": 20,
      "components": [ { "type": "SpriteRenderer", "sprite": "art/scenery/balloon.svg", "size": [0, 1.6] },
                      { "type": "shar", "explosion": "#boom" } ] },
    { "id": "boom", "name": "vzryv", "active": false,
      "components": [ { "type": "ParticleSystem", "looping": false, "rate": 0, "bursts": [ { "count": 12 } ] } ] } ] } })";

class SceneryFixtures : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir.path() + "/scenes/templates");
        for (auto [name, text] : {std::pair{"t_sharik", kRisingBalloon}, {"t_shar", kShortBalloon}})
            std::ofstream(dir.path() + "/scenes/templates/" + name + ".json") << text;
        // The temporary folder goes before the existing roots, which stay in the list because the
        // art, the sounds and the level_7 template are still loaded from them.
        auto roots = w->resources().roots();
        roots.insert(roots.begin(), dir.path());
        w->resources().SetRoots(roots);
    }
    // Throws instead of asserting, since fatal assertions work only in functions that return
    // nothing. The framework reports the exception as a failure of the test.
    GameObject& Make(const char* name, GameObject* parent = nullptr, std::optional<Vec3> at = {}) {
        auto t = w->resources().LoadTemplate(name);
        GameObject* o = t ? Instantiate(*t, parent, at) : nullptr;
        if (!o) throw std::runtime_error(std::string("cannot make ") + name);
        return *o;
    }
    // Declared before the world, so it is destroyed after it and the files outlive everything that
    // loads from them.
    TempDir dir;
    TestWorld w;
};

TEST_F(SceneryFixtures, TwoTapsOnTheSnowCloudShowAndHideTheSnowEachWithASquash) {
    GameObject& cloud = *Make("level_7").FindChild("snegOblako");  // the real one, in the sky of 7
    Sneg& sneg = *cloud.GetComponent<Sneg>();
    ASSERT_FALSE(sneg.snegObj->activeSelf()) << "no snow at first";
    GameObject& snow = *sneg.snegObj;
    // The first click shows the snow, the second hides it. Each round waits out the full 0.4 s, so
    // the next squash starts from scale 1. The click is called directly between frames, so no
    // frame is taken off the first 0.2 s.
    for (bool shown : {true, false}) {
        sneg.OblakoClick();
        EXPECT_EQ(snow.activeSelf(), shown);
        w.Advance(0.2);
        EXPECT_NEAR(cloud.transform.localScale.x, 0.8f, 1e-3);
        w.Advance(0.2);
        EXPECT_NEAR(cloud.transform.localScale.x, 1.0f, 1e-3);
    }
}

TEST_F(SceneryFixtures, RisingBalloonsTakeARandomSizeColourAndSpeedAndStopAtTen) {
    GameObject& sky = w->CreateObject("sky");
    // A balloon's life counts from its first frame, which comes one frame after it is made.
    const double firstFrame = w->time() + 1.0 / 60;
    std::vector<GameObject*> balloons;
    for (int i = 0; i < 24; ++i) balloons.push_back(&Make("t_sharik", &sky, Vec3{0.5f * i, 5, 0}));
    std::set<float> speeds;
    for (GameObject* b : balloons) {
        Sharik& s = *b->GetComponent<Sharik>();
        const float k = b->transform.localScale.x;
        EXPECT_TRUE(k >= 0.7f && k <= 1.0f) << k;
        EXPECT_EQ(b->transform.localScale, Vec3(k));
        const Color c = b->GetComponent<Graphic>()->color;
        EXPECT_NE(std::find(s.massivCvetov.begin(), s.massivCvetov.end(), c), s.massivCvetov.end());
        EXPECT_EQ(s.explosion->GetComponent<ParticleSystem>()->startColor, c) << "the burst in the balloon's colour";
        EXPECT_TRUE(s.speed() >= 3 && s.speed() <= 6) << s.speed();
        speeds.insert(s.speed());
    }
    // Speeds are random and may coincide, so up to three repeats among the 24 are allowed; one
    // shared speed would still fail.
    EXPECT_GT(speeds.size(), 20u) << "each its own speed";

    GameObject& first = *balloons[0];
    const float speed = first.GetComponent<Sharik>()->speed();
    w.Frame();
    EXPECT_NEAR(first.transform.position().y, 5 + speed / 60, 1e-4) << "rising at its speed";
    // These are 330 frames. Even the slowest balloon, at 3 units a second, climbs the 5 units in
    // about 1.7 s, so all have stopped by the end. Checking in every frame also catches a balloon
    // that overshoots 10 and comes back.
    for (int frame = 0; frame < 5.5 * 60; ++frame) {
        w.Frame();
        for (GameObject* b : balloons) ASSERT_LE(b->transform.position().y, 10.0f);
    }
    EXPECT_EQ(first.transform.position(), Vec3(0, 10, 0)) << "at y = 10, x and z kept";
    // The Ref turns false when its object is destroyed, so it can be tested afterwards; the plain
    // reference must not be used then.
    const Ref<GameObject> kept = first.ref();
    w.Advance(firstFrame + 6 - 1.0 / 60 - w->time());
    EXPECT_TRUE(kept) << "alive for 6 s from its first frame";
    w.Frame();
    EXPECT_FALSE(kept) << "and gone then";
    EXPECT_EQ(sky.children().size(), 0u);
}

TEST_F(SceneryFixtures, ABalloonBurstJustBeforeItsEndLeavesItsBurstForTheFullTime) {
    GameObject& quiz = w->CreateObject("quiz");
    GameObject& balloon = Make("t_sharik", &quiz, Vec3{2, -6, 0});
    const Ref<GameObject> kept = balloon.ref();
    // Leaves about 0.1 s of the balloon's life, less than the 0.2 s its burst needs.
    w.Advance(5.9);
    Sharik& s = *balloon.GetComponent<Sharik>();
    // Taken before the pop, because the balloon and its component are gone a frame later, while
    // the burst lives on under the balloon's parent.
    GameObject& burst = *s.explosion;
    const Vec3 where = burst.transform.position();
    s.NajaliSharik();
    EXPECT_TRUE(burst.activeSelf());
    EXPECT_EQ(burst.parent(), &quiz) << "out of the balloon";
    EXPECT_EQ(burst.transform.position(), where) << "where it was";
    w.Frame();
    EXPECT_FALSE(kept) << "the balloon goes at once";
    const Ref<GameObject> effect = burst.ref();
    // One frame has run since the pop, so this reaches 0.2 s less a frame, about 6.08 s after the
    // balloon was made. The two frames after it pass the end of the burst.
    w.Advance(0.2 - 1.0 / 30);
    EXPECT_TRUE(effect) << "the burst outlives the balloon's own 6 s";
    EXPECT_GT(w->time(), 6.0);
    w.Advance(1.0 / 30);
    EXPECT_FALSE(effect);
}

TEST_F(SceneryFixtures, AShortLivedBalloonGoesAfterFiveSecondsOrBurstsIntoACopy) {
    const double firstFrame = w->time() + 1.0 / 60;
    GameObject& first = *Make("t_shar").FindChild("shar");
    // Two separate groups: the balloon of one lives out its time while the other is popped after a
    // second.
    GameObject& group = Make("t_shar");
    GameObject& second = *group.FindChild("shar");
    const Ref<GameObject> firstRef = first.ref(), secondRef = second.ref();
    w.Advance(1);
    const Vec3 at = second.transform.position();
    second.GetComponent<shar>()->NajaliSharik();
    GameObject* copy = nullptr;
    // The models are inactive and have parents, so an active "vzryv" at the root can only be the
    // copy.
    w->ForEachObject([&](GameObject& o) {
        if (o.name == "vzryv" && o.activeSelf() && !o.parent()) copy = &o;
    });
    ASSERT_TRUE(copy) << "a copy of the burst, on its own";
    EXPECT_EQ(copy->transform.position(), at);
    EXPECT_NEAR(copy->transform.eulerAngles().z, 20, 1e-3);
    EXPECT_FALSE(group.FindChild("vzryv")->activeSelf()) << "the model stays as it is";
    const Ref<GameObject> copyRef = copy->ref();
    w.Frame();
    EXPECT_FALSE(secondRef) << "the balloon goes at once";
    // With the frame already run, this stops one frame short of 0.2 s; the next frame must remove
    // the copy.
    w.Advance(0.2 - 1.0 / 30);
    EXPECT_TRUE(copyRef);
    w.Frame();
    EXPECT_FALSE(copyRef) << "the burst 0.2 s later";
    w.Advance(firstFrame + 5 - 1.0 / 60 - w->time());
    EXPECT_TRUE(firstRef);
    w.Frame();
    EXPECT_FALSE(firstRef) << "gone 5 s after its first frame";
}

}  // namespace
}  // namespace zentik::testing
