// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Animation controllers: keyframed poses, triggers, clip ends, disabled controllers, the
// late stage, and the loader's checks of the states.
#include <gtest/gtest.h>

#include "physics/Snippet.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/Tween.hpp"
#include "platform/render/Graphic.hpp"
#include "support/TestWorld.hpp"

namespace zentik {

// A picture that writes down the sprites it is given.
class SpriteLog : public Graphic {
    ZENTIK_COMPONENT(SpriteLog, Graphic)
public:
    std::vector<std::string> sprites;
    void SetSprite(const std::string& path) override { sprites.push_back(path); }
};
ZENTIK_REGISTER(SpriteLog) {}

}  // namespace zentik

namespace zentik::testing {
namespace {

using Names = std::vector<std::string>;

// An owl: idle (breathing, loops), look (turns its head, then back to idle), sleep (eyes
// fade, loops); "smotrit" looks from idle or sleep, "spat" sleeps from any state.
const char* kOwl = R"({ "name": "owl", "position": [0, 0, 5], "components": [
  { "type": "Animator", "states": [
    { "name": "idle", "loop": true, "length": 2,
      "keys": { "scale": [[0, 1], [1, 2], [2, 1]] },
      "on": { "smotrit": "look" } },
    { "name": "look", "next": "idle",
      "keys": { "head/rotation": [[0, 0], [0.5, 40], [1, 0]],
                "head/position": [[0, [0, 1]], [1, [2, 1]]],
                "head/eyes/sprite": [[0, "eyes_open.svg"], [0.5, "eyes_wide.svg"]] } },
    { "name": "sleep", "loop": true, "length": 1, "fromAny": ["spat"],
      "keys": { "head/eyes/alpha": [[0, 1], [0.5, 0], [1, 0]] },
      "on": { "smotrit": "look" } } ] } ],
  "children": [ { "name": "head", "position": [0, 1, 3], "children": [
      { "name": "eyes", "components": [ { "type": "SpriteLog" } ] } ] } ] })";

struct Owl {
    GameObject& owl;
    Animator& anim;
    GameObject& head;
    SpriteLog& eyes;
    explicit Owl(World& w)
        : owl(Make(w, kOwl)),
          anim(*owl.GetComponent<Animator>()),
          head(*owl.FindChild("head")),
          eyes(*owl.FindChild("head/eyes")->GetComponent<SpriteLog>()) {}
};

TEST(Animator, KeysInterpolateTheObjectAndItsChildrenAndSpritesStep) {
    TestWorld w;
    Owl o(*w);
    w.Advance(0.5);  // idle, halfway up: scale 1 → 2 over the first second
    EXPECT_EQ(o.anim.currentState(), "idle");
    EXPECT_NEAR(o.owl.transform.localScale.x, 1.5f, 1e-3f);
    EXPECT_NEAR(o.owl.transform.localScale.z, 1.5f, 1e-3f);  // one number scales every axis
    w.Advance(2);                                            // looped round to 0.5 again
    EXPECT_NEAR(o.owl.transform.localScale.y, 1.5f, 1e-3f);

    o.anim.SetTrigger("smotrit");
    EXPECT_EQ(o.anim.currentState(), "look");
    w.Advance(0.25);
    EXPECT_NEAR(o.head.transform.localEulerAngles().z, 20.0f, 0.01f);
    EXPECT_NEAR(o.head.transform.localPosition.x, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(o.head.transform.localPosition.z, 3.0f);  // [x, y] keys leave z alone
    EXPECT_EQ(o.eyes.sprites, Names{"eyes_open.svg"});        // set once, not every frame
    w.Advance(0.5);
    EXPECT_EQ(o.eyes.sprites, (Names{"eyes_open.svg", "eyes_wide.svg"}));
    EXPECT_NEAR(o.head.transform.localEulerAngles().z, 20.0f, 0.01f);  // on its way back from 40
}

TEST(Animator, AClipThatEndsGoesToItsNextStateCarryingTheTimeOver) {
    TestWorld w;
    Owl o(*w);
    w.Frame();
    o.anim.SetTrigger("smotrit");
    w.Advance(1.25);  // look lasts 1 s (its last key), then idle from 0.25 s
    EXPECT_EQ(o.anim.currentState(), "idle");
    EXPECT_NEAR(o.anim.stateTime(), 0.25f, 1e-3f);
    EXPECT_NEAR(o.owl.transform.localScale.x, 1.25f, 1e-3f);
    auto states = w.Events("animator");
    ASSERT_EQ(states.size(), 3u);
    EXPECT_EQ(states[2]["state"], "idle");
}

TEST(Animator, TriggersFollowTheCurrentStateThenAnyStateAndOthersAreDropped) {
    TestWorld w;
    Owl o(*w);
    w.Frame();
    o.anim.SetTrigger("nonsense");  // no transition anywhere
    EXPECT_EQ(o.anim.currentState(), "idle");
    o.anim.SetTrigger("spat");  // from any state
    EXPECT_EQ(o.anim.currentState(), "sleep");
    w.Advance(0.25);
    EXPECT_NEAR(o.eyes.color.a, 0.5f, 1e-3f);
    o.anim.SetTrigger("smotrit");  // sleep's own transition
    EXPECT_EQ(o.anim.currentState(), "look");
    o.anim.SetTrigger("smotrit");  // look has none: dropped, not kept for later
    EXPECT_EQ(o.anim.currentState(), "look");
    EXPECT_NEAR(o.anim.stateTime(), 0, 1e-6f);
    // Scene bindings reach it by name with a text argument.
    EXPECT_TRUE(o.owl.SendMessage("SetTrigger", std::string("spat")));
    EXPECT_EQ(o.anim.currentState(), "sleep");
}

TEST(Animator, ADisabledControllerIgnoresTriggersAndFreezesItsPose) {
    TestWorld w;
    Owl o(*w);
    w.Advance(0.5);
    o.anim.SetEnabled(false);
    const float frozen = o.owl.transform.localScale.x;
    w.Advance(0.5);
    o.anim.SetTrigger("smotrit");
    w.Advance(0.5);
    EXPECT_EQ(o.anim.currentState(), "idle");
    EXPECT_FLOAT_EQ(o.owl.transform.localScale.x, frozen);
    // An inactive object's controller is as good as disabled.
    o.anim.SetEnabled(true);
    o.owl.SetActive(false);
    o.anim.SetTrigger("smotrit");
    EXPECT_EQ(o.anim.currentState(), "idle");
    o.owl.SetActive(true);
    w.Advance(0.5);  // goes on from where it stopped: 0.5 s in, then 0.5 s more
    EXPECT_NEAR(o.anim.stateTime(), 1.0f, 1e-3f);
    EXPECT_NEAR(o.owl.transform.localScale.x, 2.0f, 1e-3f);
    o.anim.SetTrigger("smotrit");
    EXPECT_EQ(o.anim.currentState(), "look");
}

TEST(Animator, ItRunsAfterTweensSoItWinsOnTheSameProperty) {
    TestWorld w;
    Owl o(*w);
    Tween::Scale(o.owl, Vec3(10), 1);
    w.Advance(0.5);
    EXPECT_NEAR(o.owl.transform.localScale.x, 1.5f, 1e-3f);
}

TEST(Animator, TheLoaderChecksStatesAndKeys) {
    TestWorld w;
    struct Bad {
        const char* states;
        const char* message;
    };
    for (const Bad& b : {
             Bad{R"([{ "name": "a", "keys": { "head/colour": [[0, 1]] } }])",
                 "'head/colour' animates no known property"},
             Bad{R"([{ "name": "a", "keys": { "alpha": [[1, 1], [0, 0]] } }])", "in order of time"},
             Bad{R"([{ "name": "a", "keys": { "position": [[0, 1]] } }])", "[x, y] or [x, y, z]"},
             Bad{R"([{ "name": "a", "keys": { "scale": [[0, 1], [1, [1, 2]]] } }])", "the same number of values"},
             Bad{R"([{ "name": "a", "keys": { "sprite": [[0, 3]] } }])", "resource path"},
             Bad{R"([{ "name": "a", "next": "b" }])", "names no state 'b'"},
             Bad{R"([{ "name": "a", "on": { "go": "nowhere" } }])", "leads to no state 'nowhere'"},
             Bad{R"([{ "name": "a", "loop": true }])", "needs a length above 0"},
             Bad{R"([{ "name": "a" }, { "name": "a" }])", "listed twice"},
             Bad{R"([{ "name": "a", "fromAny": ["x"] }, { "name": "b", "fromAny": ["x"] }])", "already leads to 'a'"},
             Bad{R"([{ "name": "a", "default": true }, { "name": "b", "default": true }])", "only one state"},
         }) {
        SCOPED_TRACE(b.states);
        try {
            Make(*w, std::string(R"({ "name": "thing", "components": [ { "type": "Animator", "states": )") + b.states +
                         " } ] }");
            ADD_FAILURE() << "loaded";
        } catch (const SceneError& e) {
            EXPECT_NE(std::string(e.what()).find(b.message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("Animator.states"), std::string::npos) << e.what();
        }
    }
    // The default state need not be the first.
    GameObject& o = Make(*w, R"({ "name": "thing", "components": [ { "type": "Animator", "states": [
        { "name": "a" }, { "name": "b", "default": true } ] } ] })");
    EXPECT_EQ(o.GetComponent<Animator>()->currentState(), "b");
}

}  // namespace
}  // namespace zentik::testing
