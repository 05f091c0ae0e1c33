// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// 2D physics: contacts and triggers, who moves whom, lifetimes, sizes, taps on colliders.
#include <gtest/gtest.h>

#include <functional>

#include "physics/Snippet.hpp"
#include "platform/core/Tween.hpp"
#include "platform/input/Input.hpp"
#include "platform/particles/ParticleSystem.hpp"
#include "platform/physics/Physics2D.hpp"
#include "platform/physics/PhysicsWorld2D.hpp"
#include "platform/services/Camera.hpp"
#include "support/TestWorld.hpp"

namespace zentik {

// Writes down the contacts its object reports, with the time, and runs an optional action.
class ContactLog : public Component {
    ZENTIK_COMPONENT(ContactLog, Component)
public:
    // collisions and times grow together, so times[i] is the moment of collisions[i]; triggers are
    // kept without a time. Names are stored as copies, so the log can still be read after the
    // other object has been destroyed.
    std::vector<std::string> collisions, triggers;
    std::vector<double> times;
    // Runs after the contact has been written down, so a handler that destroys either object does
    // not lose the entry. Left empty, it is skipped.
    std::function<void(ContactLog&, GameObject&)> onCollision;
    void OnCollisionEnter2D(GameObject& other) override {
        collisions.push_back(other.name);
        times.push_back(world().time());
        if (onCollision) onCollision(*this, other);
    }
    void OnTriggerEnter2D(GameObject& other) override { triggers.push_back(other.name); }
};
ZENTIK_REGISTER(ContactLog) {}

}  // namespace zentik

namespace zentik::testing {
namespace {

using Names = std::vector<std::string>;

// `extra` is pasted straight after the Rigidbody2D's type, inside its braces, so it must begin
// with a comma, as in `, "gravityScale": 0`. With a radius of 0.5 the ball comes to rest with its
// centre half a unit above whatever it lies on.
std::string Ball(const std::string& name, Vec2 at, const std::string& extra = "") {
    return R"({ "name": ")" + name + R"(", "position": [)" + std::to_string(at.x) + ", " + std::to_string(at.y) +
           R"(], "components": [ { "type": "Rigidbody2D" )" + extra +
           R"( }, { "type": "CircleCollider2D", "radius": 0.5 }, { "type": "ContactLog" } ] })";
}

// It has no Rigidbody2D, so it stays where it is put. The position is the middle of the box: at y
// -1 with height 1 the top is at -0.5, the number most resting heights below are worked out from.
std::string Block(const std::string& name, Vec2 at, Vec2 size, bool trigger = false) {
    return R"({ "name": ")" + name + R"(", "position": [)" + std::to_string(at.x) + ", " + std::to_string(at.y) +
           R"(], "components": [ { "type": "BoxCollider2D", "size": [)" + std::to_string(size.x) + ", " +
           std::to_string(size.y) + "], \"isTrigger\": " + (trigger ? "true" : "false") +
           R"( }, { "type": "ContactLog" } ] })";
}

// The pointer is not checked, so the object must carry a ContactLog, as those from Ball and Block
// do.
ContactLog& Log(GameObject& o) { return *o.GetComponent<ContactLog>(); }

TEST(Physics, ABallFallsOntoABoxAndTheContactIsReportedOnceToBothEvenWhileResting) {
    TestWorld w;
    GameObject& ball = Make(*w, Ball("ball", {0, 3}));
    GameObject& box = Make(*w, Block("box", {0, -1}, {4, 1}));
    // Landing takes less than a second, so the ball lies on the box for more than two. The
    // one-name lists below would grow if a resting contact were reported again.
    w.Advance(3);
    EXPECT_EQ(Log(ball).collisions, Names{"box"});
    EXPECT_EQ(Log(box).collisions, Names{"ball"});
    // The ball's bottom falls 3 m to the top of the box under 9.81 m/s²: about 0.78 s.
    ASSERT_EQ(Log(ball).times.size(), 1u);
    // The tolerance is a little under two steps of 1/60 s, as a contact can be noticed only on a
    // step.
    EXPECT_NEAR(Log(ball).times[0], 0.78, 0.03);
    EXPECT_NEAR(ball.transform.position().y, 0.0f, 0.03f);  // resting on the box's top at -0.5
    EXPECT_NEAR(ball.transform.position().x, 0.0f, 1e-4f);
}

TEST(Physics, EveryBounceIsABegin) {
    TestWorld w;
    GameObject& ball = Make(*w, Ball("ball", {0, 3}));
    // The ball lands at about 7.7 m/s. Leaving with 0.7 of that, 5.4 m/s, it is in the air for
    // about 1.1 s, so the second contact comes near 1.9 s, well inside the 4 s below.
    ball.GetComponent<CircleCollider2D>()->material.bounciness = 0.7f;
    Make(*w, Block("floor", {0, -1}, {4, 1}));
    w.Advance(4);
    // With fewer than two contacts the loop below would compare nothing and still pass. The gaps
    // it checks tell real flights from one landing reported on neighbouring steps.
    ASSERT_GE(Log(ball).collisions.size(), 2u);
    for (size_t i = 1; i < Log(ball).times.size(); ++i) EXPECT_GT(Log(ball).times[i] - Log(ball).times[i - 1], 0.1);
}

TEST(Physics, ATriggerIsReportedOnceAndDoesNotStopTheBall) {
    TestWorld w;
    GameObject& ball = Make(*w, Ball("ball", {0, 3}));
    // The zone lies across the fall, so the ball overlaps it for several steps and must still be
    // reported once.
    GameObject& zone = Make(*w, Block("zone", {0, 0}, {2, 0.5f}, true));
    Make(*w, Block("floor", {0, -3}, {4, 1}));
    w.Advance(3);
    EXPECT_EQ(Log(ball).triggers, Names{"zone"});
    EXPECT_EQ(Log(zone).triggers, Names{"ball"});
    EXPECT_EQ(Log(ball).collisions, Names{"floor"});
    EXPECT_TRUE(Log(zone).collisions.empty());
    // The floor's top is at -2.5, plus the radius of 0.5. A zone that held the ball would leave it
    // near 0.75.
    EXPECT_NEAR(ball.transform.position().y, -2.0f, 0.03f);
}

TEST(Physics, AKinematicBodyIgnoresGravityAndAKinematicPaddleMovedByATweenPushesADynamicBox) {
    TestWorld w;
    // The paddle reaches from x -0.5 to 0.5 and the crate from 1.5 to 2.5, so the paddle travels
    // one unit before they touch. The crate has no gravity, or it would have dropped out of the
    // paddle's way by then.
    GameObject& paddle = Make(*w, R"({ "name": "paddle", "position": [0, 0], "components": [
        { "type": "Rigidbody2D", "bodyType": "kinematic" },
        { "type": "BoxCollider2D", "size": [1, 2] }, { "type": "ContactLog" } ] })");
    GameObject& crate = Make(*w, R"({ "name": "crate", "position": [2, 0], "components": [
        { "type": "Rigidbody2D", "gravityScale": 0 },
        { "type": "BoxCollider2D", "size": [1, 1] }, { "type": "ContactLog" } ] })");
    // Half a second of gravity would pull a dynamic body down by about 1.2 m.
    w.Advance(0.5);
    EXPECT_FLOAT_EQ(paddle.transform.position().y, 0.0f);
    Tween::MoveX(paddle, 4, 1);
    w.Advance(1.25);
    // The paddle went exactly where the tween sent it; the crate was shoved ahead of it.
    EXPECT_FLOAT_EQ(paddle.transform.position().x, 4.0f);
    // The paddle's right edge ends at 4.5 and the crate is half a unit from middle to side, so it
    // must be pushed to about 5.0; 4.9 leaves room for a slight overlap.
    EXPECT_GT(crate.transform.position().x, 4.9f);
    // Read a quarter of a second after the tween has ended: the crate glides on with the speed it
    // was given, while the paddle stands still.
    EXPECT_GT(crate.GetComponent<Rigidbody2D>()->velocity().x, 0.5f);
    EXPECT_EQ(Log(crate).collisions, Names{"paddle"});
}

TEST(Physics, StepsAreFixedWhateverTheFrameRate) {
    // The same second at 30, 60 and 120 frames a second is the same 60 steps: the same fall,
    // and a kinematic body moved once a frame still ends where its object is.
    auto run = [](int fps) {
        TestWorld w;
        GameObject& ball = Make(*w, Ball("ball", {0, 0}));
        GameObject& paddle = Make(*w, R"({ "name": "paddle", "position": [5, 0], "components": [
            { "type": "Rigidbody2D", "bodyType": "kinematic" }, { "type": "BoxCollider2D" } ] })");
        // The paddle is moved before each Step, as game code would do it. At 30 frames a second
        // one frame has to cover two physics steps, and at 120 there are two frames to a step.
        for (int i = 0; i < fps; ++i) {
            // Counting from i + 1 makes the last frame's fraction exactly 1, so the paddle ends at
            // 5 + 3 = 8 at every frame rate.
            paddle.transform.localPosition.x = 5 + 3.0f * static_cast<float>(i + 1) / static_cast<float>(fps);
            w->Step(1.0f / static_cast<float>(fps));
        }
        EXPECT_EQ(PhysicsWorld2D::Find(*w)->steps(), 60);
        EXPECT_FLOAT_EQ(paddle.transform.position().x, 8.0f);
        return ball.transform.position().y;
    };
    const float at60 = run(60);
    // Summed over 60 steps with the velocity updated first, the fall is 9.81 * 61 / 120, about
    // 4.99, instead of the exact 4.905. The tolerance of 0.1 covers that difference.
    EXPECT_NEAR(at60, -9.81f / 2, 0.1f);
    // Compared as equal floats, not merely as near ones: this holds when each run takes the same
    // number of steps of the same length, whatever the frames were.
    EXPECT_FLOAT_EQ(run(30), at60);
    EXPECT_FLOAT_EQ(run(120), at60);
}

TEST(Physics, SetKinematicAtRunTimeHoldsABodyAndLetsItGo) {
    TestWorld w;
    GameObject& ball = Make(*w, Ball("ball", {0, 0}));
    auto* rb = ball.GetComponent<Rigidbody2D>();
    w.Advance(0.5);
    const float held = ball.transform.position().y;
    // Makes sure the ball was really falling, at close to 5 m/s, when it is taken hold of. A body
    // that kept that speed would be metres away after the next second.
    EXPECT_LT(held, -1.0f);
    rb->SetKinematic(true);
    w.Advance(1);
    EXPECT_NEAR(ball.transform.position().y, held, 0.05f);  // stopped where it was taken
    EXPECT_TRUE(rb->isKinematic());
    rb->SetKinematic(false);
    w.Advance(0.5);
    // Let go, it falls under gravity again: about 1.2 m in half a second from a standstill.
    EXPECT_LT(ball.transform.position().y, held - 1.0f);
}

TEST(Physics, VelocitiesSetByCodeMoveAndTurnTheObject) {
    TestWorld w;
    // Without gravity and angular drag nothing changes the two velocities, so the distance and the
    // angle after one second can be read off directly.
    GameObject& ball = Make(*w, Ball("ball", {0, 0}, R"(, "gravityScale": 0, "angularDrag": 0)"));
    auto* rb = ball.GetComponent<Rigidbody2D>();
    rb->SetVelocity({2, 0});
    rb->SetAngularVelocity(90);
    EXPECT_EQ(rb->velocity(), Vec2(2, 0));  // before the body exists, too
    w.Advance(1);
    EXPECT_NEAR(ball.transform.position().x, 2.0f, 0.01f);
    // Angular velocity is in degrees a second, like eulerAngles: 90 for one second is a quarter
    // turn about z.
    EXPECT_NEAR(ball.transform.eulerAngles().z, 90.0f, 0.5f);
    EXPECT_NEAR(rb->angularVelocity(), 90.0f, 0.01f);
}

TEST(Physics, MovingADynamicBodysObjectByCodeTeleportsTheBodyKeepingItsVelocity) {
    TestWorld w;
    GameObject& ball = Make(*w, Ball("ball", {0, 0}));
    w.Advance(0.5);
    const float vy = ball.GetComponent<Rigidbody2D>()->velocity().y;
    ball.transform.SetPosition({5, 5, 0});
    w.Frame();
    EXPECT_NEAR(ball.transform.position().x, 5.0f, 1e-4f);
    // After half a second vy is about -4.9, so one frame moves the ball some 0.08 below 5. Had the
    // teleport cleared the velocity, it would have moved less than 0.003, and the tolerance of
    // 0.01 tells the two apart.
    EXPECT_NEAR(ball.transform.position().y, 5.0f + vy / 60, 0.01f);
}

TEST(Physics, HandlersMayDestroyTheOtherObjectAndMakeNewOnes) {
    TestWorld w;
    GameObject& ball = Make(*w, Ball("ball", {0, 3}));
    Make(*w, Block("coin", {0, 0}, {1, 0.2f}));
    Make(*w, Block("floor", {0, -3}, {4, 1}));
    int made = 0;
    Log(ball).onCollision = [&](ContactLog& self, GameObject& other) {
        // The landing on the floor calls this handler too, and must neither destroy the floor nor
        // make a second spark.
        if (other.name != "coin") return;
        self.world().Destroy(other);
        // Box2D's world is locked in its callbacks; here it is not.
        GameObject& spark = self.world().CreateObject("spark");
        spark.transform.SetPosition({5, 0, 0});
        spark.AddComponent<CircleCollider2D>();
        ++made;
    };
    // The coin destroys itself on the same contact: two requests for one object are one.
    GameObject* coin = w->Find("coin");
    Log(*coin).onCollision = [](ContactLog& self, GameObject&) { self.world().Destroy(self.gameObject()); };
    w.Advance(3);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(w->Find("coin"), nullptr);
    EXPECT_NE(w->Find("spark"), nullptr);
    EXPECT_EQ(Log(ball).collisions, (Names{"coin", "floor"}));
    EXPECT_NEAR(ball.transform.position().y, -2.0f, 0.03f);  // fell on once the coin was gone
    // The spark has a collider but no Rigidbody2D and still counts as a body, as the floor does.
    // The coin's body is gone with its object.
    EXPECT_EQ(PhysicsWorld2D::Find(*w)->bodyCount(), 3u);    // ball, floor, spark
}

TEST(Physics, AnInactiveObjectsBodyStopsAndABodyGoesWithItsObject) {
    TestWorld w;
    GameObject& ball = Make(*w, Ball("ball", {0, 3}));
    GameObject& box = Make(*w, Block("box", {0, -1}, {4, 1}));
    ball.SetActive(false);
    w.Advance(1);
    EXPECT_FLOAT_EQ(ball.transform.position().y, 3.0f);
    ball.SetActive(true);
    // The fall takes about 0.78 s from the moment the ball is active again; the second spent
    // inactive has given it no speed and moved it nowhere.
    w.Advance(2);
    EXPECT_EQ(Log(ball).collisions, Names{"box"});
    // Taken out of the world while resting, and back: that is a new touch.
    ball.SetActive(false);
    w.Frame();
    ball.SetActive(true);
    w.Advance(0.5);
    EXPECT_EQ(Log(ball).collisions, (Names{"box", "box"}));

    EXPECT_EQ(PhysicsWorld2D::Find(*w)->bodyCount(), 2u);
    w->Destroy(ball);
    // The counts are read after a frame has run, which gives the destruction requested above time
    // to take effect.
    w.Frame();
    EXPECT_EQ(PhysicsWorld2D::Find(*w)->bodyCount(), 1u);
    w->Destroy(box);
    w.Frame();
    EXPECT_EQ(PhysicsWorld2D::Find(*w), nullptr);  // the last body took the physics with it
    // And it comes back for the next one.
    GameObject& again = Make(*w, Ball("again", {0, 0}));
    w.Advance(0.5);
    EXPECT_LT(again.transform.position().y, -1.0f);
}

TEST(Physics, ColliderSizesFollowTheObjectsScaleAlsoFromItsParent) {
    struct Case {
        const char* how;
        float parentScale, ownScale;
    };
    for (const Case& c : {Case{"own", 1, 2}, Case{"parent", 2, 1}, Case{"both", 2, 1.5f}}) {
        SCOPED_TRACE(c.how);
        TestWorld w;
        GameObject& holder = w->CreateObject("holder");
        holder.transform.localScale = Vec3(c.parentScale);
        // As a child of the holder the ball starts at y 1 times the parent's scale, which is 2 in
        // the last two cases, so the bigger ball still starts clear of the floor.
        GameObject& ball = Make(*w, Ball("ball", {0, 1}), &holder);
        ball.transform.localScale = Vec3(c.ownScale);
        Make(*w, Block("floor", {0, -1}, {8, 1}));
        w.Advance(3);
        // Both scales multiply: 0.5 * 2 * 1.5 = 1.5 for "both", so that ball rests at y 1.0. A
        // collider that ignored its parent would rest at 0 instead of 0.5 in the "parent" case.
        const float radius = 0.5f * c.parentScale * c.ownScale;
        EXPECT_NEAR(ball.transform.position().y, -0.5f + radius, 0.03f);
    }
}

TEST(Physics, AShapeRebuiltWhileRestingDoesNotBeginAgain) {
    TestWorld w;
    // With no position given the crate is at the origin, its bottom at -0.5, exactly on the
    // floor's top. It touches from the start and has no fall or bounce to add contacts of its own.
    GameObject& crate = Make(*w, R"({ "name": "crate", "components": [ { "type": "Rigidbody2D" },
        { "type": "BoxCollider2D", "size": [1, 1] }, { "type": "ContactLog" } ] })");
    Make(*w, Block("floor", {0, -1}, {8, 1}));
    w.Advance(1);
    ASSERT_EQ(Log(crate).collisions.size(), 1u);
    // Wider and narrower, its bottom on the floor all along: every frame a new shape.
    Tween::Scale(crate, {2, 1, 1}, 0.25f).PingPong(4);
    w.Advance(2);
    EXPECT_EQ(Log(crate).collisions.size(), 1u);
    EXPECT_NEAR(crate.transform.position().y, 0.0f, 0.03f);
}

// No frame is run before the taps, so the hit test must work from where the objects are now and
// not from the result of a physics step.
TEST(Physics, TapsLandOnTheColliderUnderTheFingerTopMostFirst) {
    TestWorld w;
    Make(*w, R"({ "name": "cam", "tag": "MainCamera", "position": [0, 0, -10],
                  "components": [ { "type": "Camera", "orthographicSize": 5 } ] })");
    Make(*w, R"({ "name": "circle", "position": [-4, 0],
                  "components": [ { "type": "CircleCollider2D", "radius": 1, "isTrigger": true } ] })");
    // Turned by 45 degrees, the corners are 1.41 from the middle. A tap at 4.3 hits the right
    // corner, though an unturned box would end at 4; the one at (3.9, 0.9) would hit an unturned
    // box and misses this one.
    Make(*w, R"({ "name": "diamond", "position": [3, 0], "rotation": 45,
                  "components": [ { "type": "BoxCollider2D", "size": [2, 2] } ] })");
    // The scale stretches the triangle to x from -2 to 2, while its height stays 1. At x 1.6 its
    // slope is 0.2 high, so a tap 0.1 up hits; at x 1.2 it is 0.4 high, so a tap 0.5 up misses.
    Make(*w, R"({ "name": "roof", "position": [0, 3], "scale": [2, 1],
                  "components": [ { "type": "PolygonCollider2D", "points": [[-1, 0], [1, 0], [0, 1]] } ] })");
    // Two overlapping: the nearer one, unless the other draws in a higher sorting order.
    Make(*w, R"({ "name": "back", "position": [0, -3, 0],
                  "components": [ { "type": "CircleCollider2D", "radius": 1 } ] })");
    Make(*w, R"({ "name": "front", "position": [0.5, -3, -1],
                  "components": [ { "type": "CircleCollider2D", "radius": 1 } ] })");
    Make(*w,
         R"({ "name": "lifted", "position": [-6, -3, 0], "components": [ { "type": "CircleCollider2D", "radius": 1 },
                  { "type": "ParticleSystem", "playOnAwake": false, "sortingOrder": 5, "startSpeed": 0 } ] })");
    // The camera looks from z -10, so z -1 puts this circle in front of "lifted". The tap at -5.8
    // is inside both, and the sorting order of 5 must outweigh the depth.
    Make(*w, R"({ "name": "lower", "position": [-5.5, -3, -1],
                  "components": [ { "type": "CircleCollider2D", "radius": 1 } ] })");
    // The system does not play by itself, so one particle is emitted by hand; with a start speed
    // of 0 it stays with its object.
    w->FindObjectOfType<ParticleSystem>()->Emit(1);
    Camera* cam = w->mainCamera();
    struct Tap {
        Vec2 at;
        const char* expect;
    };
    for (const Tap& t : {Tap{{-4.5f, 0.5f}, "circle"}, Tap{{-2.9f, 0}, nullptr}, Tap{{4.3f, 0}, "diamond"},
                         Tap{{3.9f, 0.9f}, nullptr}, Tap{{1.6f, 3.1f}, "roof"}, Tap{{1.2f, 3.5f}, nullptr},
                         Tap{{0.2f, -3}, "front"}, Tap{{-0.7f, -3}, "back"}, Tap{{-5.8f, -3}, "lifted"}}) {
        GameObject* hit = w->input().HitTest(cam->WorldToScreen({t.at.x, t.at.y, 0}));
        SCOPED_TRACE(std::to_string(t.at.x) + ", " + std::to_string(t.at.y));
        EXPECT_EQ(hit ? hit->name : std::string("nothing"), t.expect ? t.expect : "nothing");
    }
    // A scripted "tap <object>" aims at the middle of the shape.
    GameObject* roof = w->Find("roof");
    // The collider is the roof's one listed component, and it is found here under the HitShape
    // type.
    EXPECT_EQ(w->input().HitTest(roof->GetComponent<HitShape>()->ScreenCenter()), roof);
}

TEST(Physics, SceneFieldsFailLoudlyNamingTheField) {
    TestWorld w;
    struct Bad {
        const char* component;
        const char* message;
    };
    // The cases are a value outside the known ones, too few points, three points on one line, and
    // a misspelt key inside a nested object, which must be refused and not skipped.
    for (const Bad& b :
         {Bad{R"({ "type": "Rigidbody2D", "bodyType": "floating" })", "Rigidbody2D.bodyType"},
          Bad{R"({ "type": "PolygonCollider2D", "points": [[0, 0], [1, 0]] })", "3 to 8 points"},
          Bad{R"({ "type": "PolygonCollider2D", "points": [[0, 0], [1, 1], [2, 2]] })", "no area"},
          Bad{R"({ "type": "CircleCollider2D", "material": { "bounce": 1 } })", "unknown key 'bounce'"}}) {
        SCOPED_TRACE(b.component);
        try {
            Make(*w, std::string(R"({ "name": "thing", "components": [ )") + b.component + " ] }");
            // Reached when Make did not throw. An exception of another type is not caught below
            // and fails the test as well.
            ADD_FAILURE() << "loaded";
        } catch (const SceneError& e) {
            EXPECT_NE(std::string(e.what()).find(b.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace zentik::testing
