// SPDX-License-Identifier: GPL-3.0-or-later
// The targets a child taps, measured as the input sees them: on a 10.1-inch 1280 x 800 tablet
// and a 6.1-inch 2340 x 1080 phone of known density, every button and brush of the main screen,
// the settings window and the colouring book is at least 2 cm (tablet) or 1.2 cm (phone) across,
// never smaller than on a screen of unknown density, inside the safe area and apart from the
// others. The sizes found are printed, in millimetres.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "colouring/KistCont.hpp"
#include "frame/GameManager.hpp"
#include "platform/render/Button.hpp"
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

// A target's hit box as the input finds it: from its centre outwards along both axes, the
// screen pixels whose top-most hit is the target.
struct Box {
    std::string name;
    float left, right, top, bottom;  // screen pixels, y down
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
    return {o.name, c.x - reach({-1, 0}), c.x + reach({1, 0}) + 1, c.y - reach({0, -1}), c.y + reach({0, 1}) + 1};
}

// Every active object a child can press: buttons, check boxes and the colouring book's brushes.
std::vector<Box> Targets(World& w) {
    std::vector<Box> out;
    w.ForEachObject([&](GameObject& o) {
        if (!o.activeInHierarchy() || !o.GetComponent<PointerTarget>()) return;
        if (!o.GetComponent<Button>() && !o.GetComponent<Toggle>() && !o.GetComponent<KistCont>()) return;
        // One slid off the screen or covered by an open window cannot be reached: it does not count.
        const Vec2 c = o.GetComponent<PointerTarget>()->ScreenCenter();
        const bool onScreen = c.x >= 0 && c.y >= 0 && c.x < static_cast<float>(w.screen().width) &&
                              c.y < static_cast<float>(w.screen().height);
        if (!onScreen || w.input().HitTest(c) != &o) return;
        out.push_back(Measure(w, o));
    });
    return out;
}

// The screens a child meets: the start screen, a level with both arrows, the settings window,
// the colouring book. Each is opened afresh on the given screen.
struct View {
    const char* name;
    const char* scene;
    std::function<void(TestWorld&)> reach;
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
    {"colouring book", "Raskraska", [](TestWorld& w) { w.Advance(2.5); }},
};

std::vector<Box> Open(const View& view, Screen screen) {
    TestWorld w;
    w->screen() = screen;
    w.Open(view.scene);
    view.reach(w);
    return Targets(*w);
}

class TargetSize : public ::testing::TestWithParam<Device> {};

TEST_P(TargetSize, EveryTargetIsAFingerWideInsideTheSafeAreaAndApart) {
    const Device& d = GetParam();
    const float perMm = d.dpi() / 25.4f;
    // A notch on the left, as a phone held with its camera to the left has one.
    const float notch = d.width > 2000 ? 100.0f : 0.0f;
    const ScreenRect safe{notch, 0, static_cast<float>(d.width) - notch, static_cast<float>(d.height)};
    for (const View& view : kViews) {
        const std::vector<Box> sized = Open(view, {d.width, d.height, safe, d.dpi()});
        const std::vector<Box> unsized = Open(view, {d.width, d.height, safe, 0});
        ASSERT_FALSE(sized.empty()) << view.name;
        float smallest = 1e9f;
        for (const Box& b : sized) {
            const float mm = std::min(b.width(), b.height()) / perMm;
            smallest = std::min(smallest, mm);
            std::printf("%s, %s: %s %.1f x %.1f mm\n", d.name, view.name, b.name.c_str(), b.width() / perMm,
                        b.height() / perMm);
            EXPECT_GE(mm * perMm + 1, d.minMm * perMm) << view.name << ": " << b.name;  // to the pixel
            EXPECT_GE(b.left, safe.x - 0.5f) << view.name << ": " << b.name << " under the notch";
            EXPECT_LE(b.right, safe.x + safe.width + 0.5f) << view.name << ": " << b.name;
            EXPECT_GE(b.top, -0.5f) << b.name;
            EXPECT_LE(b.bottom, static_cast<float>(d.height) + 0.5f) << b.name;
            for (const Box& u : unsized) {
                if (u.name != b.name) continue;
                EXPECT_GE(std::min(b.width(), b.height()) + 1, std::min(u.width(), u.height()))
                    << view.name << ": " << b.name << " smaller than the scene made it";
            }
            for (const Box& o : sized) {
                if (&o == &b) continue;
                EXPECT_TRUE(o.left >= b.right || b.left >= o.right || o.top >= b.bottom || b.top >= o.bottom)
                    << view.name << ": " << b.name << " and " << o.name << " overlap";
            }
        }
        std::printf("%s, %s: the smallest target %.1f mm\n", d.name, view.name, smallest);
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, TargetSize, ::testing::Values(kTablet, kPhone),
                         [](const ::testing::TestParamInfo<Device>& info) {
                             return std::string(info.param.width > 2000 ? "Phone" : "Tablet");
                         });

}  // namespace
}  // namespace zentik::testing
