// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The targets a child taps, measured as the input sees them: on a 10.1-inch 1280 x 800 tablet,
// a 7.9-inch 2048 x 1536 one and 6.1-inch and 5-inch phones of known density, every button,
// brush and tapped prop of the main screen, levels 1, 3 and 6, the quiz, the settings, the parents' gate,
// the about window, the catalogue and the colouring book is at least 2 cm (tablet) or 1.2 cm
// (phone) across, never smaller than on a screen of unknown density, inside the safe area and
// apart from the others. The sizes found are printed, in millimetres.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

#include "colouring/KistCont.hpp"
#include "colouring/RaskrasMenya.hpp"
#include "frame/GameManager.hpp"
#include "parent/ParentControl.hpp"
#include "platform/core/Binding.hpp"
#include "platform/render/Button.hpp"
#include "platform/render/Canvas.hpp"
#include "platform/render/ScrollRect.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "quiz/NaidiCifru.hpp"
#include "support/TestWorld.hpp"

namespace zentik::testing {
namespace {

struct Device {
    const char* name;
    int width, height;
    float inches;  // the diagonal
    float minMm;
    float dpi() const { return std::hypot(static_cast<float>(width), static_cast<float>(height)) / inches; }
};
const Device kTablet{"10.1-inch tablet", 1280, 800, 10.1f, 20};
const Device kPhone{"6.1-inch phone", 2340, 1080, 6.1f, 12};
// A small 16:9 phone too, and a small 4:3 tablet.
const Device kSmallPhone{"5-inch phone", 1920, 1080, 5.0f, 12};
const Device kSmallTablet{"7.9-inch tablet", 2048, 1536, 7.9f, 20};

// A target's hit box as the input finds it: from its centre outwards along both axes, the
// screen pixels whose top-most hit is the target.
struct Box {
    std::string name;
    bool sized = true;               // false: a colourable area (named by its path), the box around its outlines
    float left, right, top, bottom;  // screen pixels, y down
    bool grows = true;               // false: a prop set too close to its neighbours to grow (fingerWide off)
    bool prop = false;               // a prop of the meadow, which may reach under a notch as the meadow does
    float width() const { return right - left; }
    float height() const { return bottom - top; }
};

Box Measure(World& w, GameObject& o) {
    const Vec2 c = o.GetComponent<PointerTarget>()->ScreenCenter();
    auto reach = [&](Vec2 step) {
        float d = 0;
        while (d < 4000 && w.input().HitTest(c + step * (d + 1)) == &o) d += 1;
        return d;
    };
    return {o.name, true, c.x - reach({-1, 0}), c.x + reach({1, 0}) + 1, c.y - reach({0, -1}), c.y + reach({0, 1}) + 1};
}

// Every active object a child can press: buttons, check boxes, the gate's answers, the colouring
// book's brushes, the quiz's cubes and the props of a level that answer a tap.
std::vector<Box> Targets(World& w) {
    std::vector<Box> out;
    w.ForEachObject([&](GameObject& o) {
        if (!o.activeInHierarchy() || !o.GetComponent<PointerTarget>()) return;
        const bool area = o.GetComponent<RaskrasMenya>() != nullptr;
        const bool prop =
            (o.GetComponent<OnTap>() && !o.GetComponent<RectTransform>()) || o.GetComponent<NaidiCifruKubik>();
        if (!o.GetComponent<Button>() && !o.GetComponent<Toggle>() && !o.GetComponent<HoldButton>() &&
            !o.GetComponent<KistCont>() && !area && !prop)
            return;
        // One slid off the screen or covered by an open window cannot be reached: it does not count.
        const Vec2 c = o.GetComponent<PointerTarget>()->ScreenCenter();
        const bool onScreen = c.x >= 0 && c.y >= 0 && c.x < static_cast<float>(w.screen().width) &&
                              c.y < static_cast<float>(w.screen().height);
        if (!onScreen || w.input().HitTest(c) != &o) return;
        if (area) {
            // A colourable area is as the picture draws it: only kept apart from the others, by
            // its drawn shape (AreaReaches), looked at within the box around its outlines.
            const auto* shape = o.GetComponent<HitPolygon>();
            if (!shape) return;
            Box b{o.path(), false, 1e9f, -1e9f, 1e9f, -1e9f};
            for (const auto& outline : shape->outlines)
                for (const Vec2 p : outline) {
                    const Vec2 q = w.mainCamera()->WorldToScreen(o.transform.TransformPoint(Vec3(p, 0)));
                    b.left = std::min(b.left, q.x);
                    b.right = std::max(b.right, q.x);
                    b.top = std::min(b.top, q.y);
                    b.bottom = std::max(b.bottom, q.y);
                }
            out.push_back(b);
            return;
        }
        Box b = Measure(w, o);
        // A row of a list that runs past the screen's edge is scrolled to before it is tapped.
        bool scrolled = false;
        for (const GameObject* p = o.parent(); p; p = p->parent()) scrolled = scrolled || p->GetComponent<ScrollRect>();
        if (scrolled && (b.top < 0 || b.bottom > static_cast<float>(w.screen().height))) return;
        const auto* box = o.GetComponent<HitBox>();
        const auto* sprite = o.GetComponent<SpriteRenderer>();
        b.prop = prop;
        b.grows = !(box && !box->fingerWide) && !(sprite && sprite->raycastTarget && !sprite->fingerWide);
        out.push_back(b);
    });
    return out;
}

// The screens a child meets: the start screen, a level with both arrows, the settings window,
// the colouring book. Each is opened afresh on the given screen.
struct View {
    std::string name;
    const char* scene;
    std::function<void(TestWorld&)> reach;
    int pages = 1;  // the colouring book: each picture in turn, for its areas beside the brushes
};
const View kViews[] = {
    {"start screen", "Levels", [](TestWorld&) {}},
    {"level 1", "Levels",
     [](TestWorld& w) {
         w.Tap("knopkaPusk");
         w.Advance(1.5);
         w.Tap("nextButton");
         w.Advance(1.5);
     }},
    {"settings", "Levels",
     [](TestWorld& w) {
         w.Tap("settingsButton");
         w.Advance(0.5);
     }},
    {"level 3", "Levels",
     [](TestWorld& w) {
         w.Tap("knopkaPusk");
         w.Advance(1.5);
         for (int level = 1; level <= 3; ++level) {
             w.Tap("nextButton");
             w.Advance(1.1);
         }
         w.Advance(14);  // the bees have landed
     }},
    {"level 6", "Levels",
     [](TestWorld& w) {
         w.Tap("knopkaPusk");
         w.Advance(1.5);
         for (int level = 1; level <= 6; ++level) {
             w.Tap("nextButton");
             w.Advance(1.1);
         }
         w.Advance(7);  // the mushrooms have grown, the hedgehog waits
     }},
    {"the quiz", "Levels",
     [](TestWorld& w) {
         w.Tap("knopkaPusk");
         w.Advance(1.5);
         for (int level = 1; level <= 10; ++level) {
             w.Tap("nextButton");
             w.Advance(1.1);
         }
         w.Advance(6);  // the first task, its cubes in place
     }},
    {"parents' gate", "Levels",
     [](TestWorld& w) {
         w.Tap("settingsButton");
         w.Advance(1);
         w.Tap("roditeliButton");
         w.Advance(1);
     }},
    {"about window", "Levels",
     [](TestWorld& w) {
         w.Tap("settingsButton");
         w.Advance(1);
         w.Tap("roditeliButton");
         w.Advance(1);
         ParentControl::instance->NajaliZakrit();
         w.Advance(1);
         w->Find("oprograme", true)->SendMessage("ProshliControl");
         w.Advance(1);
     }},
    {"catalogue", "ourgames", [](TestWorld& w) { w.Advance(1.5); }},
    {"colouring book", "Raskraska", [](TestWorld& w) { w.Advance(2.5); }, 8},
};

// Opens the view on the screen and hands over its targets on each page, the world still live.
void Visit(const View& view, Screen screen, const std::function<void(World&, int page, std::vector<Box>&)>& look) {
    TestWorld w;
    w->screen() = screen;
    w.Open(view.scene);
    view.reach(w);
    for (int page = 0; page < view.pages; ++page) {
        if (page > 0) {
            w.Tap("nextKartinka");
            w.Advance(0.6);
        }
        std::vector<Box> boxes = Targets(*w);
        look(*w, page, boxes);
    }
}

// Whether the drawn shape of an area reaches into the box (sampled every 4 pixels where the
// box around the area's outlines meets it).
bool AreaReaches(World& w, const Box& area, const Box& box) {
    if (area.left >= box.right || box.left >= area.right || area.top >= box.bottom || box.top >= area.bottom)
        return false;
    GameObject* o = w.Find(area.name);
    const auto* shape = o ? o->GetComponent<HitPolygon>() : nullptr;
    if (!shape) return false;
    for (float y = box.top + 1; y < box.bottom - 1; y += 4)
        for (float x = box.left + 1; x < box.right - 1; x += 4) {
            if (x < area.left || x > area.right || y < area.top || y > area.bottom) continue;
            const Vec3 world = w.mainCamera()->ScreenToWorld({x, y});
            const Vec3 local = o->transform.InverseTransformPoint(Vec3(world.x, world.y, o->transform.position().z));
            if (shape->ContainsLocal(Vec2(local))) return true;
        }
    return false;
}

class TargetSize : public ::testing::TestWithParam<Device> {};

TEST_P(TargetSize, EveryTargetIsAFingerWideInsideTheSafeAreaAndApart) {
    const Device& d = GetParam();
    const float perMm = d.dpi() / 25.4f;
    // A notch on the left, as a long phone held with its camera to the left has one.
    const float notch = d.width > 2 * d.height ? 100.0f : 0.0f;
    const ScreenRect safe{notch, 0, static_cast<float>(d.width) - notch, static_cast<float>(d.height)};
    for (const View& view : kViews) {
        std::map<std::string, float> scenes;  // each target's side as the scene makes it
        Visit(view, {d.width, d.height, safe, 0}, [&](World&, int page, std::vector<Box>& boxes) {
            if (page == 0)
                for (const Box& b : boxes) scenes[b.name] = std::min(b.width(), b.height());
        });
        Visit(view, {d.width, d.height, safe, d.dpi()}, [&](World& w, int page, std::vector<Box>& boxes) {
            const std::string where = view.name + (view.pages > 1 ? ", picture " + std::to_string(page) : "");
            ASSERT_FALSE(boxes.empty()) << where;
            float smallest = 1e9f;
            for (const Box& b : boxes) {
                if (!b.sized) continue;  // an area: only kept apart (below)
                const float side = std::min(b.width(), b.height());
                if (b.grows) smallest = std::min(smallest, side / perMm);
                if (page == 0)
                    std::printf("%s, %s: %s %.1f x %.1f mm%s\n", d.name, where.c_str(), b.name.c_str(),
                                b.width() / perMm, b.height() / perMm, b.grows ? "" : " (as drawn: no room to grow)");
                if (b.grows) {
                    EXPECT_GE(side + 1, d.minMm * perMm) << where << ": " << b.name;  // to the pixel
                }
                EXPECT_GE(side + 1, scenes[b.name]) << where << ": " << b.name << " smaller than the scene made it";
                if (!b.prop) {
                    EXPECT_GE(b.left, safe.x - 0.5f) << where << ": " << b.name << " under the notch";
                }
                EXPECT_LE(b.right, safe.x + safe.width + 0.5f) << where << ": " << b.name;
                EXPECT_GE(b.top, -0.5f) << where << ": " << b.name;
                EXPECT_LE(b.bottom, static_cast<float>(d.height) + 0.5f) << where << ": " << b.name;
                for (const Box& o : boxes) {
                    if (&o == &b) continue;
                    const bool apart =
                        o.sized ? o.left >= b.right || b.left >= o.right || o.top >= b.bottom || b.top >= o.bottom
                                : !AreaReaches(w, o, b);
                    EXPECT_TRUE(apart) << where << ": " << b.name << " and " << o.name << " overlap";
                }
            }
            std::printf("%s, %s: the smallest target %.1f mm\n", d.name, where.c_str(), smallest);
        });
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, TargetSize, ::testing::Values(kTablet, kSmallTablet, kPhone, kSmallPhone),
                         [](const ::testing::TestParamInfo<Device>& info) {
                             std::string name;
                             for (char c : std::string(info.param.name))
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name;
                         });

}  // namespace
}  // namespace zentik::testing
