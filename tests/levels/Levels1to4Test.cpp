// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Levels 1 to 4 on the real "Levels" scene with the simulated clock: the flower and the bear,
// the frog and the dragonflies, the three bees, the turtles and the gopher; their timelines and
// what a stop or a restart in the middle of them leaves behind.
#include <gtest/gtest.h>

#include "levels/LevelsScene.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Tween.hpp"
#include "platform/particles/ParticleSystem.hpp"
#include "platform/physics/Physics2D.hpp"

namespace zentik::testing {
namespace {

// Plays levels 1 to 4 through taps and level messages on a simulated clock, then checks the scene
// objects and the recorded trace of sounds and messages. GoTo has to come first in a test, since
// it sets the level's path and the start time that the other helpers and the checks build on.
// AdvanceTo counts its seconds from that start, and Restart moves the start to the present, so the
// same timeline can be checked again for the new run. Sound counts add up over a whole test,
// restarts included.
class Levels1to4 : public LevelsScene {
protected:
    // The game started and the carousel moved on to level n (and at rest there).
    void GoTo(int n) {
        StartGame();
        for (int i = 0; i < n; ++i) {
            w.Tap("nextButton");
            w.Advance(1.2);
        }
        level = "content/level_" + std::to_string(n);
        // Exactly one start message is expected, and its time stamp becomes the zero of the
        // level's timeline. The wait after the last tap may run past that moment, so the level can
        // already be under way when GoTo returns.
        ASSERT_EQ(w.Events("message", "StartLevel", level).size(), 1u);
        started = w.Events("message", "StartLevel", level)[0]["t"].get<double>();
    }
    // The result is used without a check by most callers, so the path has to exist.
    GameObject* Obj(const std::string& path) { return w->Find(path, true); }
    float ScaleX(const std::string& path) { return Obj(path)->transform.localScale.x; }
    // An empty clip counts every sound of the object. The object is given by its path; for one at
    // the top of the scene, such as a bee, that is just its name.
    size_t Sounds(const std::string& object, const std::string& clip = "") {
        size_t n = 0;
        for (auto& e : w.Events("sound", "", object))
            if (clip.empty() || e["clip"] == clip) ++n;
        return n;
    }
    // Goes through the whole scene by bare name and counts inactive objects too, so a hidden model
    // adds one to the number of its copies.
    size_t Count(const std::string& name) {
        size_t n = 0;
        w->ForEachObject([&](GameObject& o) { n += o.name == name ? 1 : 0; });
        return n;
    }
    // The wait is worked out from the clock, so frames already spent on taps are not added on top.
    // Targets have to rise within a run, as in 0.5, 1.5, 2.05.
    void AdvanceTo(double seconds) { w.Advance(started + seconds - w->time()); }
    // Sends the message straight to the level. A tap on the refresh button leaves the start time
    // as it was, so AdvanceTo would go on counting from the earlier run.
    void Restart() {
        Send(level, "RestartLevel");
        started = w->time();
    }

    std::string level;
    double started = 0;
};

// --- level 1 ---

TEST_F(Levels1to4, Level1TheFlowerGrowsPartByPartAndChimesOnceAtTwoSeconds) {
    GoTo(1);
    EXPECT_EQ(Count("cvetok"), 2u) << "the inactive model and this run's copy";
    w.Frame();
    AdvanceTo(0.5);
    // The model and the copy share a name and a parent; only the copy is active, so a lookup by
    // name alone would not tell them apart.
    GameObject* copy = nullptr;
    for (const auto& c : w->Find(level)->children())
        if (c->name == "cvetok" && c->activeSelf()) copy = c.get();
    ASSERT_TRUE(copy);
    GameObject& stem = *copy->FindChild("stebel");
    GameObject& petals = *copy->FindChild("stebel/golovka/lepestki");
    GameObject& face = *copy->FindChild("stebel/golovka/lichiko");
    EXPECT_NEAR(stem.transform.localScale.x, 0.25, 0.02) << "part 1 over 2 s";
    EXPECT_EQ(petals.transform.localScale.x, 0) << "parts 2 to 4 wait 1 s";
    AdvanceTo(1.5);
    // The stem is at 1.5 / 2 = 0.75. The other parts started at 1 s and grow for 1 s, so they are
    // at (1.5 - 1) / 1 = 0.5.
    EXPECT_NEAR(stem.transform.localScale.x, 0.75, 0.02);
    EXPECT_NEAR(petals.transform.localScale.x, 0.5, 0.02);
    EXPECT_NEAR(face.transform.localScale.x, 0.5, 0.02);
    EXPECT_EQ(Sounds(copy->path()), 0u);
    AdvanceTo(2.05);
    EXPECT_EQ(stem.transform.localScale, Vec3(1, 1, 1));
    EXPECT_EQ(face.transform.localScale, Vec3(1, 1, 1));
    auto chime = w.Events("sound", "", copy->path());
    ASSERT_EQ(chime.size(), 1u);
    EXPECT_EQ(chime[0]["clip"], "sounds/chime.wav");
    EXPECT_NEAR(chime[0]["t"].get<double>() - started, 2, 1.0 / 30);
}

TEST_F(Levels1to4, Level1ARestartMidGrowthGrowsOneNewFlowerAndOnlyItChimes) {
    GoTo(1);
    // Taken with one copy in the scene, so a copy left behind by the restart would raise the
    // count.
    const size_t objects = ObjectCount();
    AdvanceTo(1.5);
    Restart();
    w.Frame();
    EXPECT_EQ(Count("cvetok"), 2u) << "the old copy is gone, one new copy";
    EXPECT_EQ(ObjectCount(), objects);
    // The old copy was 1.5 s old at the restart and would have chimed 0.5 s after it. At 1 s that
    // moment has passed, while the new copy's chime is still to come.
    AdvanceTo(1.0);
    EXPECT_EQ(w.Events("sound", "", level + "/cvetok").size(), 0u) << "the old copy never chimes";
    AdvanceTo(2.1);
    EXPECT_EQ(w.Events("sound", "", level + "/cvetok").size(), 1u) << "only the new one, 2 s after the restart";

    Restart();
    AdvanceTo(1.0);
    Send(level, "StopLevel");
    // The stopped run was 1 s old, so 3 s more goes well beyond its 2 s mark. The count stays at
    // the one chime of the run before.
    w.Advance(3);
    EXPECT_EQ(w.Events("sound", "", level + "/cvetok").size(), 1u) << "a stop before the end: no chime";
    EXPECT_EQ(Count("cvetok"), 1u) << "only the model";
}

TEST_F(Levels1to4, Level1TheBearSnoresWakesOnEveryTapAndSleepsAgainAfterARestart) {
    GoTo(1);
    const std::string bear = level + "/medved";
    // Both references are used again after the restart below: unlike the flower, the bear is one
    // lasting object and not a new copy for each run.
    Animator& anim = *Obj(bear)->GetComponent<Animator>();
    AudioSource& voice = *Obj(bear)->GetComponent<AudioSource>();
    EXPECT_EQ(anim.currentState(), "spit");
    EXPECT_TRUE(voice.isPlaying());
    EXPECT_EQ(Sounds(bear, "sounds/snore.wav"), 1u);
    EXPECT_TRUE(w.Events("sound", "", bear).back()["loop"].get<bool>()) << "it snores on";
    w.Advance(5);
    EXPECT_TRUE(voice.isPlaying());

    w.Tap("medved");
    EXPECT_EQ(anim.currentState(), "nespit");
    EXPECT_EQ(Sounds(bear, "sounds/bear_wake.wav"), 1u);
    EXPECT_FALSE(w.Events("sound", "", bear).back()["loop"].get<bool>());
    w.Advance(0.5);
    w.Tap("medved");
    EXPECT_EQ(Sounds(bear, "sounds/bear_wake.wav"), 2u) << "the yawn again from its start";
    EXPECT_EQ(anim.currentState(), "nespit");

    // Tapped while the bear is awake. The snore count goes to 2 because the first one, from the
    // level's start, is still in the trace.
    w.Tap("refreshButton");
    EXPECT_EQ(anim.currentState(), "spit");
    EXPECT_EQ(Sounds(bear, "sounds/snore.wav"), 2u) << "the snore from its beginning";
    EXPECT_TRUE(voice.isPlaying());
}

// --- level 2 ---

TEST_F(Levels1to4, Level2TapsReleaseAtMostOneDragonflyASecondEachEatenAtTheMouth) {
    GoTo(2);
    const std::string frog = level + "/lyagushka";
    const Vec3 mouth = Obj(frog + "/kushat")->transform.position();
    for (int i = 0; i < 5; ++i) w.Tap("strekozaStart");  // ten frames: 0.17 s
    EXPECT_EQ(Count("strekoza"), 2u) << "the model and one copy";
    // The plain name is expected to give the flying copy and not the model; the missing parent
    // checked below confirms it.
    GameObject* first = w->Find("strekoza");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->parent(), nullptr) << "at the top of the scene";
    EXPECT_EQ(first->tag, "strekoza");
    // With the 0.17 s of the five taps this makes 1.02 s since the first release, just over the
    // one-second limit.
    w.Advance(0.85);
    w.Tap("strekozaStart");
    EXPECT_EQ(Count("strekoza"), 3u) << "a second after the first release, the next";
    EXPECT_NE(first->transform.position(), mouth) << "still on its way";

    // The limit of 4 s ends the wait if the frog never eats, so the test fails at the check below
    // and does not hang.
    const double until = w->time() + 4;
    while (w->time() < until && Obj(frog)->GetComponent<Animator>()->currentState() != "kushat") w.Frame();
    // The name kushat stands for two things here: the child object that marks the mouth and the
    // animator state of eating.
    ASSERT_EQ(Obj(frog)->GetComponent<Animator>()->currentState(), "kushat") << "the frog eats";
    const double contact = w->time();
    EXPECT_GT(contact - started, 2.3) << "near the end of the 3 s flight";
    // The dragonfly still exists at the contact and is removed 0.3 s later, so this is the last
    // point where the pointer may be used.
    EXPECT_LT(glm::distance(first->transform.position(), mouth), 1.2f) << "at the lips";
    EXPECT_EQ(Sounds(frog), 0u);
    // One frame more than 0.3 s, so that a removal due exactly then has run. The gulp is not heard
    // at the contact but comes with the removal.
    w.Advance(0.3 + 1.0 / 60);
    EXPECT_EQ(Count("strekoza"), 2u) << "swallowed 0.3 s after the contact";
    EXPECT_EQ(Sounds(frog, "sounds/frog_gulp.wav"), 1u);
    // The second dragonfly set off about a second after the first, so its own contact and the 0.3
    // s after it fall within these 2 s.
    w.Advance(2);
    EXPECT_EQ(Count("strekoza"), 1u) << "the second one too";
    EXPECT_EQ(Sounds(frog, "sounds/frog_gulp.wav"), 2u);
}

TEST_F(Levels1to4, Level2TheFrogTappedReleasesADragonflyUnderTheSameOneASecondRule) {
    GoTo(2);
    w.Tap("lyagushka");
    EXPECT_EQ(Count("strekoza"), 2u) << "the model and the one the frog called";
    w.Tap("strekozaStart");
    w.Tap("lyagushka");
    EXPECT_EQ(Count("strekoza"), 2u) << "neither the reeds nor the frog within the second";
    // The dragonfly called first is still in its 3 s flight, so the count below is the model and
    // two copies.
    w.Advance(1);
    w.Tap("lyagushka");
    EXPECT_EQ(Count("strekoza"), 3u);
}

TEST_F(Levels1to4, Level2AStopRemovesEveryDragonflyInFlightAndTheFrogEatsAgainAfterReturning) {
    GoTo(2);
    // Releases a second apart, then a short pause. The first is 2.05 s plus a few frames into its
    // 3 s flight at the end, so none has been eaten yet.
    for (int i = 0; i < 3; ++i) {
        w.Tap("strekozaStart");
        w.Advance(i < 2 ? 1.0 : 0.05);
    }
    ASSERT_EQ(Count("strekoza"), 4u) << "three in flight";
    w.Tap("nextButton");
    w.Frame();
    EXPECT_EQ(Count("strekoza"), 1u) << "every copy, not only the last";
    EXPECT_FALSE(Obj(level + "/lyagushka")->GetComponent<Animator>()->enabled()) << "the frog is frozen";
    w.Advance(1.2);
    w.Tap("backButton");
    w.Advance(1.2);
    EXPECT_TRUE(Obj(level + "/lyagushka")->GetComponent<Animator>()->enabled());
    w.Tap("strekozaStart");
    // Enough for the 3 s flight and the 0.3 s until the gulp. The count of one also shows that
    // none of the three removed dragonflies was swallowed.
    w.Advance(3.5);
    EXPECT_EQ(Sounds(level + "/lyagushka", "sounds/frog_gulp.wav"), 1u) << "it eats again after the move away and back";
}

TEST_F(Levels1to4, Level2ARestartAllowsAReleaseAtOnceAndOnlyDragonfliesAreEaten) {
    GoTo(2);
    w.Tap("strekozaStart");
    // Comes well within a second of the release, so the next one can only succeed if the restart
    // clears the waiting time as well as the copy.
    w.Tap("refreshButton");
    EXPECT_EQ(Count("strekoza"), 1u);
    w.Tap("strekozaStart");
    EXPECT_EQ(Count("strekoza"), 2u) << "released at once after the restart";

    // Something else flying into the frog's mouth is not eaten.
    GameObject& stone = w->CreateObject("kamushek");
    stone.transform.SetPosition(Obj(level + "/lyagushka/kushat")->transform.position() + Vec3(-1.5f, 0, 0));
    // Without gravity the tween alone moves the stone, straight into the mouth in 0.5 s. The 0.7 s
    // below leaves it there for another 0.2 s.
    stone.AddComponent<Rigidbody2D>()->gravityScale = 0;
    stone.AddComponent<CircleCollider2D>()->radius = 0.3f;
    Tween::Move(stone, Obj(level + "/lyagushka/kushat")->transform.position(), 0.5f);
    w.Advance(0.7);
    EXPECT_EQ(Obj(level + "/lyagushka")->GetComponent<Animator>()->currentState(), "sidit");
    EXPECT_TRUE(w->Find("kamushek")) << "nor removed";
}

// --- level 3 ---

TEST_F(Levels1to4, Level3ThreeBeesFlyInOverTenSecondsGrowingToFullSize) {
    GoTo(3);
    const char* names[] = {"pchelka1", "pchelka2", "pchelka3"};
    // Entries with the same index in the three arrays belong to one bee.
    const Vec3 from[] = {{-7.5f, 4.5f, 0.2f}, {0.5f, 6.5f, 0.2f}, {8.5f, 4.0f, 0.2f}};
    const Vec3 to[] = {{-1.4f, -0.5f, 0.2f}, {-0.7f, 2.3f, 0.2f}, {3.7f, -0.2f, 0.2f}};
    for (int i = 0; i < 3; ++i) {
        GameObject* bee = w->Find(names[i]);
        ASSERT_TRUE(bee) << names[i];
        EXPECT_EQ(bee->parent(), nullptr);
        // The first bee covers about 7.9 units in 10 s, so 0.3 allows for a bit under 0.4 s of
        // flight since the level started.
        EXPECT_LT(glm::distance(bee->transform.position(), from[i]), 0.3f) << names[i] << ", a few frames on";
        EXPECT_NEAR(bee->transform.localScale.x, 0.3, 0.03) << "the model's size";
    }
    AdvanceTo(5);
    // Half-way from 0.3 to full size: 0.3 + 0.7 * 5 / 10 = 0.65.
    EXPECT_NEAR(w->Find("pchelka2")->transform.localScale.x, 0.65, 0.02);
    AdvanceTo(10.05);
    for (int i = 0; i < 3; ++i) {
        EXPECT_LT(glm::distance(w->Find(names[i])->transform.position(), to[i]), 1e-3f) << names[i];
        EXPECT_EQ(w->Find(names[i])->transform.localScale, Vec3(1, 1, 1));
    }
}

TEST_F(Levels1to4, Level3TapsOnASpinningBeeWaitForTheTurnToEnd) {
    GoTo(3);
    // Just after the 10 s flight, so the bee is at rest and full size and its turn is the only
    // movement left.
    AdvanceTo(10.1);
    GameObject& bee = *w->Find("pchelka2");
    w.Tap("pchelka2");
    EXPECT_EQ(Sounds("pchelka2", "sounds/bee.wav"), 1u);
    w.Advance(0.45);
    EXPECT_NEAR(bee.transform.eulerAngles().z, 180, 20) << "half-way round";
    w.Tap("pchelka2");
    w.Advance(0.3);
    EXPECT_EQ(Sounds("pchelka2"), 1u) << "a tap during the spin is ignored";
    w.Advance(0.3);
    // Adding 360 before the remainder brings a negative angle into range, so a full turn either
    // way, 360 or -360, comes out as 0.
    EXPECT_NEAR(std::fmod(bee.transform.eulerAngles().z + 360, 360), 0, 0.5) << "once round, no more";
    w.Tap("pchelka2");
    EXPECT_EQ(Sounds("pchelka2"), 2u) << "accepted again";
    w.Tap("pchelka1");
    EXPECT_EQ(Sounds("pchelka1"), 1u) << "each bee on its own";
}

TEST_F(Levels1to4, Level3ARestartDuringTheFlightStartsThreeNewBeesAndAStopSurvivesAMissingOne) {
    GoTo(3);
    const size_t objects = ObjectCount();
    AdvanceTo(4);
    Restart();
    w.Frame();
    EXPECT_EQ(ObjectCount(), objects);
    for (const char* name : {"pchelka1", "pchelka2", "pchelka3"}) EXPECT_EQ(Count(name), 1u) << name;
    // After 4 s the first bee was on its way down from 4.5 to -0.5; a height above 4.3 means a new
    // flight and not the old one carried on.
    EXPECT_GT(w->Find("pchelka1")->transform.position().y, 4.3f) << "from its start point again";

    // The frame after it lets the removal finish, so the stop really meets a level with one bee
    // gone and still has to clear the other two.
    w->Destroy(*w->Find("pchelka2"));
    w.Frame();
    Send(level, "StopLevel");
    w.Frame();
    for (const char* name : {"pchelka1", "pchelka2", "pchelka3"}) EXPECT_EQ(Count(name), 0u) << name;
}

// --- level 4 ---

TEST_F(Levels1to4, Level4TheTurtlesWalkToTheOriginInThirteenSecondsAndARestartSendsThemBack) {
    GoTo(4);
    GameObject& group = *Obj(level + "/cherepaxi");
    EXPECT_LT(glm::distance(group.transform.position(), Vec3(0.8f, 0.7f, 0)), 0.05f) << "where the scene puts them";
    AdvanceTo(6.5);
    // Half of the 13 s walk from (0.8, 0.7) to the origin: 0.4 and 0.35.
    EXPECT_NEAR(group.transform.position().x, 0.4, 0.01);
    EXPECT_NEAR(group.transform.position().y, 0.35, 0.01);
    Restart();
    // Far tighter than the 0.05 used on arrival, because no walking time has passed since the
    // restart.
    EXPECT_LT(glm::distance(group.transform.position(), Vec3(0.8f, 0.7f, 0)), 1e-4f);
    // Counted from the restart: if the 6.5 s already walked were kept, the turtles would have
    // arrived long before.
    AdvanceTo(13.05);
    EXPECT_LT(glm::length(group.transform.position()), 1e-4f) << "the whole 13 s again";

    w.Tap("cherepaxa2");
    EXPECT_EQ(Obj(level + "/cherepaxi/cherepaxa2")->GetComponent<Animator>()->currentState(), "cherepaxa_click");
    EXPECT_EQ(Sounds(level + "/cherepaxi/cherepaxa2", "sounds/shell_knock.wav"), 1u);
    w.Advance(0.3);
    w.Tap("cherepaxa2");
    EXPECT_EQ(Sounds(level + "/cherepaxi/cherepaxa2"), 2u) << "every tap, even mid-animation";
}

TEST_F(Levels1to4, Level4TheGopherIsUpForTwoSecondsAndIgnoresTapsMeanwhile) {
    GoTo(4);
    GameObject& gopher = *Obj(level + "/suslik");
    const float down = gopher.transform.localPosition.y;
    w.Tap("suslik");
    // Read after the tap, and used below to place the last check however many frames the taps in
    // between take.
    const double tap = w->time();
    EXPECT_EQ(Sounds(level + "/suslik", "sounds/gopher.wav"), 1u);
    w.Advance(0.25);
    EXPECT_NEAR(gopher.transform.localPosition.y, down + 1, 1e-4) << "up by one in 0.2 s";
    w.Tap("suslik");
    w.Advance(1.5);
    w.Tap("suslik");
    EXPECT_EQ(Sounds(level + "/suslik"), 1u) << "taps while it is up are ignored";
    EXPECT_NEAR(gopher.transform.localPosition.y, down + 1, 1e-4) << "still up at 2 s";
    // The rise takes 0.2 s, the stay 2 s and the way down 0.2 s, 2.4 s in all; 0.05 s is added as
    // a margin.
    w.Advance(tap + 2.45 - w->time());
    EXPECT_NEAR(gopher.transform.localPosition.y, down, 1e-4) << "down by 2.4 s";
    w.Tap("suslik");
    EXPECT_EQ(Sounds(level + "/suslik"), 2u) << "accepted again";

    // Leaves the gopher up when the restart comes. The exact comparison that follows allows no
    // sinking movement: it has to be put back in one step.
    w.Advance(0.5);
    w.Tap("refreshButton");
    EXPECT_EQ(gopher.transform.localPosition.y, down) << "a restart puts it straight back";
    w.Tap("suslik");
    EXPECT_EQ(Sounds(level + "/suslik"), 3u) << "and the next tap is accepted at once";
}

// The scenery on these levels is back as the scene has it after a restart, not only after a move.
class Levels1to4Scenery : public Levels1to4, public ::testing::WithParamInterface<std::pair<int, const char*>> {};

TEST_P(Levels1to4Scenery, ARestartPutsTheSceneryBack) {
    const auto [n, piece] = GetParam();
    GoTo(n);
    const std::string path = level + "/" + piece;
    w.Tap(piece);
    w.Advance(0.3);
    // Null for the other pieces, which skip the animator checks. For the butterfly the tap must
    // first have switched the animator off, or finding it on after the restart would prove
    // nothing.
    Animator* butterfly = std::string(piece) == "babochka" ? Obj(path)->GetComponent<Animator>() : nullptr;
    if (butterfly) {
        ASSERT_FALSE(butterfly->enabled());
    }
    w.Tap("refreshButton");
    // Gives a scale animation that outlived the restart time to move the piece away from its
    // normal size and be noticed.
    w.Advance(0.1);
    EXPECT_EQ(Obj(path)->transform.localScale, Vec3(1, 1, 1)) << "no squash or swell left";
    if (butterfly) {
        EXPECT_TRUE(butterfly->enabled()) << "flapping again";
    }
    // Pieces differ in what they carry, so the particle and sound checks run just for those that
    // have the component.
    if (auto* ps = Obj(path)->GetComponentInChildren<ParticleSystem>(true)) {
        EXPECT_FALSE(ps->isAlive()) << "dry";
    }
    if (auto* moo = Obj(path)->GetComponent<AudioSource>()) {
        EXPECT_FALSE(moo->isPlaying());
    }
}

// Each pair is a level and a child of that level, and runs as a test of its own: {3, "babochka"}
// checks content/level_3/babochka.
INSTANTIATE_TEST_SUITE_P(Pieces, Levels1to4Scenery,
                         ::testing::Values(std::pair{1, "oblako"}, std::pair{1, "babochka"}, std::pair{3, "babochka"},
                                           std::pair{4, "korova"}));

}  // namespace
}  // namespace zentik::testing
