// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a finger can hit, on every screen of the game and every screen shape it meets: the
// target map (Input::Targets, the `targets` script command) read the way a child's taps go;
// and what each level's narration names, on the screen while it speaks.
//   - every target's centre, tapped, hits that target (nothing drawn later steals it);
//   - the digit and the buttons take no taps meant for anything else: their boxes hold no other
//     target's centre and do not overlap each other.
#include <gtest/gtest.h>
#include <algorithm>

#include <functional>
#include <sstream>

#include "colouring/Kisti.hpp"
#include "frame/Solnce.hpp"
#include "parent/ParentControl.hpp"
#include "platform/core/Binding.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/Physics2D.hpp"
#include "platform/render/Button.hpp"
#include "platform/render/Image.hpp"
#include "platform/render/ScrollRect.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/services/Camera.hpp"
#include "support/TestWorld.hpp"

namespace zentik::testing {
namespace {

struct ScreenShape {
    const char* name;
    int width, height;
};
const ScreenShape kScreens[] = {{"1024x768", 1024, 768},
                                {"1280x800", 1280, 800},
                                {"1920x1080", 1920, 1080},
                                {"2340x1080", 2340, 1080},
                                {"2560x1080", 2560, 1080}};

std::string ScreenName(const ::testing::TestParamInfo<ScreenShape>& info) { return info.param.name; }

class Targets : public ::testing::TestWithParam<ScreenShape> {
protected:
    void Open(const std::string& scene) {
        w->screen() = {GetParam().width, GetParam().height};
        w.Open(scene);
    }
    ScreenBox screen() const {
        return {{0, 0}, {static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)}};
    }
    // A backdrop (a dimmed screen behind a window, a picture's whole sky) is aimed at anywhere,
    // not at its centre.
    bool Backdrop(const ScreenBox& b) const {
        const Vec2 s = b.size(), all = screen().size();
        return s.x * s.y >= 0.5f * all.x * all.y;
    }
    // The digit and the buttons: what a child aims at on purpose.
    static bool Key(const GameObject& o) {
        const std::string& n = o.name;
        return n == "cifraText" || o.GetComponent<Button>() ||
               (n.size() > 6 && n.compare(n.size() - 6, 6, "Button") == 0);
    }
    static std::string Describe(const Input::Target& t) {
        std::ostringstream s;
        s << t.object->path() << " [" << t.box.min.x << ", " << t.box.min.y << " - " << t.box.max.x << ", "
          << t.box.max.y << "]";
        return s.str();
    }

    // Where an object is drawn on the screen: the box of its visible sprites and its children's.
    ScreenBox DrawnBox(const GameObject& o) {
        const Camera& cam = *w->mainCamera();
        ScreenBox box{Vec2(1e9f), Vec2(-1e9f)};
        for (const SpriteRenderer* sprite : o.GetComponentsInChildren<SpriteRenderer>()) {
            if (sprite->color.a <= 0) continue;
            const Bounds b = sprite->bounds();
            const Vec2 p = cam.WorldToScreen(b.min), q = cam.WorldToScreen(b.max);
            box = box.Union({glm::min(p, q), glm::max(p, q)});
        }
        return box;
    }
    // The sun with its rays, turning as they do: the circle their tips sweep (they reach 0.92 of
    // their picture's half width), as a centre and a radius in screen pixels.
    struct Circle {
        Vec2 centre;
        float radius;
        bool Touches(const ScreenBox& b) const {
            return glm::length(glm::clamp(centre, b.min, b.max) - centre) < radius;
        }
    };
    Circle SunCircle(const GameObject& sun) {
        const Camera& cam = *w->mainCamera();
        Circle reach{cam.WorldToScreen(sun.transform.position()), 0};
        const float pixelsPerUnit = GetParam().height / cam.viewHeight();
        for (const SpriteRenderer* sprite : sun.GetComponentsInChildren<SpriteRenderer>()) {
            const Vec3 s = sprite->gameObject().transform.lossyScale();
            reach.radius =
                std::max(reach.radius, 0.46f * pixelsPerUnit *
                                           std::max(sprite->size.x * std::abs(s.x), sprite->size.y * std::abs(s.y)));
        }
        return reach;
    }

    // Whether some point of the target's box on the screen (a grid of 7 by 7) reaches it.
    bool PeeksOut(const Input::Target& t) {
        const ScreenBox all = screen();
        const ScreenBox b{glm::max(t.box.min, all.min), glm::min(t.box.max, all.max)};
        for (int i = 0; i < 7; ++i)
            for (int j = 0; j < 7; ++j) {
                const Vec2 p = b.min + (b.max - b.min) * Vec2((i + 0.5f) / 7, (j + 0.5f) / 7);
                if (w->input().HitTest(p) == t.object) return true;
            }
        return false;
    }

    // Checks the target map of the frame now; `where` names the screen and the moment. A prop
    // in flight (its box moves from one frame to the next: a bee flying in, a balloon rising)
    // crosses whatever it crosses; where it comes to rest is what a child aims at. A trigger
    // area (the jar's inside) catches what falls in and is not aimed at; a scroll view is
    // dragged anywhere.
    void Check(const std::string& where) {
        SCOPED_TRACE(where);
        const auto before = w->input().Targets();
        w.Frame();
        const auto targets = w->input().Targets();
        ASSERT_FALSE(targets.empty());
        auto resting = [&](const Input::Target& t) {
            for (const auto& b : before)
                if (b.object == t.object)
                    return glm::length(b.box.min - t.box.min) < 0.5f && glm::length(b.box.max - t.box.max) < 0.5f;
            return false;
        };
        // A window's card that holds buttons and links takes the taps that miss them; a child
        // aims at what is on it, not at the card.
        auto holdsTargets = [&](const Input::Target& t) {
            const std::string inside = t.object->path() + "/";
            return std::any_of(targets.begin(), targets.end(),
                               [&](const Input::Target& o) { return o.object->path().rfind(inside, 0) == 0; });
        };
        auto aimedAt = [&](const Input::Target& t) {
            const auto* collider = t.object->GetComponent<Collider2D>();
            return !Backdrop(t.box) && !holdsTargets(t) && resting(t) && !(collider && collider->isTrigger) &&
                   !t.object->GetComponent<ScrollRect>();
        };
        const ScreenBox all = screen();
        auto aim = [&](const ScreenBox& b) {  // the middle of the part that is on the screen
            return ScreenBox{glm::max(b.min, all.min), glm::min(b.max, all.max)}.center();
        };
        for (const auto& t : targets) {
            if (!aimedAt(t)) continue;
            // Where a tap aimed at it lands: the middle of its box; a colouring area's own middle
            // (an interlocking piece's box may be centred on its neighbour).
            const auto* polygon = t.object->GetComponent<HitPolygon>();
            GameObject* hit = w->input().HitTest(polygon ? polygon->ScreenCenter() : aim(t.box));
            if (hit != t.object && hit && hit->GetComponent<Image>() && !t.object->GetComponent<Image>() &&
                PeeksOut(t)) {
                continue;  // a picture partly under a window or the title: taps on what shows of it reach it
            }
            EXPECT_EQ(hit, t.object) << Describe(t) << ": its centre hits "
                                     << (hit ? hit->path() : std::string("nothing"));
        }
        // The sun in its place in the sky, on a 4:3 screen: its rays touch nothing a child taps at
        // rest, nothing on the canvas covers them, and the bird of level 8 perches clear of them.
        GameObject* sun = w->Find("solnce");
        const Solnce* solnce = sun ? sun->GetComponent<Solnce>() : nullptr;
        const bool narrow = GetParam().width * 3 < GetParam().height * 4 + 1;
        if (narrow && solnce && solnce->bilStart && sun->transform.localPosition == solnce->finishPos) {
            const Circle rays = SunCircle(*sun);
            for (const auto& t : targets) {
                if (t.object == sun || !aimedAt(t) || t.box.size().x >= all.size().x / 2) continue;
                EXPECT_FALSE(rays.Touches(t.box)) << "the sun's rays touch " << Describe(t);
            }
            if (GameObject* bird = w->Find("ptichka"); bird && bird->activeInHierarchy()) {
                EXPECT_FALSE(rays.Touches(DrawnBox(*bird))) << "the sun's rays touch the bird";
            }
        }
        for (size_t i = 0; i < targets.size(); ++i) {
            if (!Key(*targets[i].object)) continue;
            for (size_t j = 0; j < targets.size(); ++j) {
                if (i == j || !aimedAt(targets[j])) continue;
                if (Key(*targets[j].object) && j > i) {
                    EXPECT_FALSE(targets[i].box.Overlaps(targets[j].box))
                        << Describe(targets[i]) << " overlaps " << Describe(targets[j]);
                }
                if (!Key(*targets[j].object)) {
                    EXPECT_FALSE(targets[i].box.Contains(aim(targets[j].box)))
                        << Describe(targets[i]) << " covers the centre of " << Describe(targets[j]);
                    // A prop that answers a tap is not touched either (a strip of ground along
                    // the whole screen, a window's card holding its buttons are places, not props).
                    if (targets[j].object->GetComponent<OnTap>() && targets[j].box.size().x < all.size().x / 2) {
                        EXPECT_FALSE(targets[i].box.Overlaps(targets[j].box))
                            << Describe(targets[i]) << " touches " << Describe(targets[j]);
                    }
                }
            }
        }
    }

    TestWorld w;
};

// The ten digit levels and the quiz, reached with the next button as a child does, each looked
// at over its first seconds: as the props come in, as the digit pops in, once it all stands
// (the bees and the turtles have arrived by 14 s).
TEST_P(Targets, EveryLevelAndTheQuiz) {
    Open("Levels");
    Check("the start screen");
    w.Tap("knopkaPusk");
    w.Advance(1.5);
    for (int level = 0; level <= 10; ++level) {
        if (level > 0) {
            w.Tap("nextButton");
            w.Advance(1.1);
        }
        double at = 0;
        for (double moment : {0.5, 2.0, 4.0, 7.0, 14.0}) {
            w.Advance(moment - at);
            at = moment;
            Check("level " + std::to_string(level) + " at " + std::to_string(moment) + " s");
        }
    }
}

TEST_P(Targets, TheSettingsTheGateAndTheAboutWindow) {
    Open("Levels");
    w.Tap("settingsButton");
    w.Advance(1);
    Check("the settings");
    w.Tap("roditeliButton");
    w.Advance(1);
    Check("the arithmetic gate");
    ParentControl::instance->NajaliZakrit();
    w.Advance(1);
    GameObject* about = w->Find("oprograme", true);
    ASSERT_TRUE(about);
    about->SendMessage("ProshliControl");
    w.Advance(1);
    Check("the about window");
}

TEST_P(Targets, EveryPictureOfTheColouringBook) {
    Open("Raskraska");
    w.Advance(1.5);
    const int pictures = static_cast<int>(Kisti::instance->kartinki.size());
    ASSERT_GT(pictures, 0);
    for (int k = 0; k < pictures; ++k) {
        if (k > 0) {
            w.Tap("nextKartinka");
            w.Advance(1);
        }
        Check("picture " + std::to_string(k));
        w.Tap("kist" + std::to_string(k % 10));
        w.Advance(0.5);
        Check("picture " + std::to_string(k) + " with a brush lifted");
    }
}

TEST_P(Targets, TheCataloguePage) {
    Open("ourgames");
    w.Advance(1.5);
    Check("the catalogue");
}

// What each level's narration names, and so what a child looks for while it speaks: it is shown
// and on the screen until the narration's last moment (the ball of level 0 pops by design, the
// gopher of level 4 hides in its hole, the dragonflies and strawberries come later).
struct Named {
    int level;
    std::vector<const char*> objects;
};
const Named kNarrated[] = {
    {0, {"Elka"}},
    {1, {"cvetok", "medved"}},
    {2, {"lyagushka"}},
    {3, {"pchelka1", "pchelka2", "pchelka3"}},
    {4, {"cherepaxa0", "cherepaxa1", "cherepaxa2", "cherepaxa3"}},
    {5, {"mashina1", "mashina2", "mashina3", "mashina4", "mashina5"}},
    {6, {"gribibi0", "gribibi1", "gribibi2", "gribibi3", "gribibi4", "gribibi5", "ejik"}},
    {7, {"samolet"}},
    {8, {"yablonya", "yabloki0", "yabloki1", "yabloki2", "yabloki3", "yabloki4", "yabloki5", "yabloki6", "yabloki7"}},
    {9, {"banka"}},
};

TEST_P(Targets, WhatEachNarrationNamesStaysShownOnTheScreenWhileItSpeaks) {
    Open("Levels");
    w.Tap("knopkaPusk");
    w.Advance(1.5);
    const Camera& cam = *w->mainCamera();
    const ScreenBox all = screen();
    for (const Named& n : kNarrated) {
        const std::string path = "content/level_" + std::to_string(n.level);
        if (n.level > 0) {
            w.Tap("nextButton");
            for (int f = 0; f < 180 && w.Events("message", "StartLevel", path).empty(); ++f) w.Frame();
        }
        const auto narration = w.Events("sound", "", path);
        ASSERT_FALSE(narration.empty()) << path;
        const double end = narration.back()["t"].get<double>() + narration.back()["length"].get<double>();
        w.Advance(end - 0.1 - w->time());
        {  // the meadow fills the screen, the widest phone's too
            const Bounds b = w->Find(path + "/background")->GetComponent<SpriteRenderer>()->bounds();
            const Vec2 p = cam.WorldToScreen(b.min), q = cam.WorldToScreen(b.max);
            const ScreenBox meadow{glm::min(p, q), glm::max(p, q)};
            EXPECT_TRUE(meadow.Contains(all.min) && meadow.Contains(all.max))
                << path << "'s background covers the screen";
        }
        for (const char* name : n.objects) {
            SCOPED_TRACE(std::string("level ") + std::to_string(n.level) + " " + name);
            GameObject* o = w->Find(name);
            ASSERT_TRUE(o) << "shown";
            ScreenBox box{Vec2(1e9f), Vec2(-1e9f)};
            bool drawn = false;
            for (const SpriteRenderer* sprite : o->GetComponentsInChildren<SpriteRenderer>()) {
                if (sprite->color.a <= 0) continue;
                const Bounds b = sprite->bounds();
                const Vec2 p = cam.WorldToScreen(b.min), q = cam.WorldToScreen(b.max);
                box = box.Union({glm::min(p, q), glm::max(p, q)});
                drawn = drawn || (b.size().x > 0.05f && b.size().y > 0.05f);
            }
            EXPECT_TRUE(drawn) << "drawn, at a size";
            EXPECT_TRUE(all.Contains(box.min + Vec2(2)) && all.Contains(box.max - Vec2(2)))
                << "on the screen: [" << box.min.x << ", " << box.min.y << " - " << box.max.x << ", " << box.max.y
                << "]";
        }
        w.Advance(1);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, Targets, ::testing::ValuesIn(kScreens), ScreenName);

}  // namespace
}  // namespace zentik::testing
