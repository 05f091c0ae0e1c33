// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Fingers through the windowed driver, as a touch screen delivers them: SDL's finger events
// (and the mouse events SDL makes from them) pushed into the real window, on SDL's dummy video
// driver, on the main screen. Two hands on one button press it once; a touch the system takes
// away presses nothing; each touch device counts its own fingers. And the window run a frame
// at a time, as a browser's loop runs it; and the density the window learns from its display.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <vector>

#include "frame/GameManager.hpp"
#include "platform/driver/Game.hpp"
#include "platform/files/Files.hpp"
#include "platform/render/Canvas.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/sdl/Window.hpp"
#include "platform/services/Camera.hpp"
#include "platform/services/Localization.hpp"
#include "support/TestWorld.hpp"

namespace zentik::testing {
namespace {

// A run of the game in a window of 1280 x 800 on the dummy video driver, with a script, and
// SDL events pushed at given frames (from the window's own clock: frame 0 is the first).
class WindowRun {
public:
    using Action = std::function<void(World&)>;
    std::map<long, std::vector<Action>> at;

    int Run(const std::string& script, const std::string& scene = "Levels") {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        const std::string file = data.file("script.txt");
        EXPECT_TRUE(files::WriteText(file, script));
        std::string error;
        auto options = ParseOptions({"--script", file, "--data-dir", data.path(), "--size", "1280x800", "--lang",
                                     "English", "--scene", scene, "--mute"},
                                    error);
        EXPECT_TRUE(options) << error;
        game = std::make_unique<Game>(*options);
        EXPECT_EQ(game->Boot(), "");
        WindowServices services;
        services.beforeFrame = [this] {
            World& w = game->world();
            auto it = at.find(static_cast<long>(w.frameCount()));
            if (it != at.end())
                for (auto& act : it->second) act(w);
        };
        return RunWindowed(*game, services);
    }
    World& world() { return game->world(); }

    TempDir data;
    std::unique_ptr<Game> game;
};

Vec2 CentreOf(World& w, const char* name) {
    GameObject* o = w.Find(name);
    EXPECT_TRUE(o) << name;
    return o ? UiScreenCenter(*o) : Vec2(0, 0);
}

// A finger event as SDL delivers it: the point as fractions of the window.
void PushFinger(World& w, Uint32 type, SDL_TouchID device, SDL_FingerID finger, Vec2 p) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = p.x / static_cast<float>(w.screen().width);
    e.tfinger.y = p.y / static_cast<float>(w.screen().height);
    e.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
    SDL_PushEvent(&e);
}

// The mouse's copy of a touch (which = SDL_TOUCH_MOUSEID), or a real mouse (which = 0).
void PushMouseButton(Uint32 type, Uint32 which, Vec2 p) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<int>(p.x);
    e.button.y = static_cast<int>(p.y);
    SDL_PushEvent(&e);
}

// A finger down or up as a real touch screen sends it: the finger, then the mouse's copy.
void Touch(World& w, Uint32 type, SDL_TouchID device, SDL_FingerID finger, const char* object) {
    const Vec2 p = CentreOf(w, object);
    PushFinger(w, type, device, finger, p);
    PushMouseButton(type == SDL_FINGERDOWN ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, p);
}

constexpr SDL_TouchID kScreen = 7, kOtherScreen = 8;

std::string Language(World& w) { return w.localization().language(); }
std::string Language(WindowRun& run) { return Language(run.world()); }
bool SettingsOpen(WindowRun& run) {
    GameObject* panel = run.world().Find("PanelNastroek");
    return panel && panel->activeInHierarchy();
}

TEST(WindowFingers, OneFingerWithItsMouseCopyPressesOnce) {
    WindowRun run;
    run.at[10].push_back([](World& w) { Touch(w, SDL_FINGERDOWN, kScreen, 0, "languageButton"); });
    run.at[12].push_back([](World& w) { Touch(w, SDL_FINGERUP, kScreen, 0, "languageButton"); });
    ASSERT_EQ(run.Run("wait 0.5\n"), 0);
    EXPECT_EQ(Language(run), "Russian") << "English, one step on: not two";
}

TEST(WindowFingers, TheMouseWithItsTouchCopyClicksOnce) {
    WindowRun run;
    auto both = [](World& w, bool down) {
        const Vec2 p = CentreOf(w, "languageButton");
        PushMouseButton(down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP, 0, p);
        PushFinger(w, down ? SDL_FINGERDOWN : SDL_FINGERUP, SDL_MOUSE_TOUCHID, 0, p);
    };
    run.at[10].push_back([&](World& w) { both(w, true); });
    run.at[12].push_back([&](World& w) { both(w, false); });
    ASSERT_EQ(run.Run("wait 0.5\n"), 0);
    EXPECT_EQ(Language(run), "Russian");
}

TEST(WindowFingers, TwoFingersOnOneButtonPressItOnce) {
    // Landing together and lifting together, and landing one after the other and lifting in
    // the other order: one press each time (the second press is a new one).
    WindowRun run;
    run.at[10].push_back([](World& w) {
        Touch(w, SDL_FINGERDOWN, kScreen, 0, "languageButton");
        Touch(w, SDL_FINGERDOWN, kScreen, 1, "languageButton");
    });
    run.at[12].push_back([](World& w) {
        Touch(w, SDL_FINGERUP, kScreen, 0, "languageButton");
        Touch(w, SDL_FINGERUP, kScreen, 1, "languageButton");
    });
    run.at[20].push_back([](World& w) { Touch(w, SDL_FINGERDOWN, kScreen, 3, "languageButton"); });
    run.at[22].push_back([](World& w) { Touch(w, SDL_FINGERDOWN, kScreen, 4, "languageButton"); });
    run.at[24].push_back([](World& w) { Touch(w, SDL_FINGERUP, kScreen, 3, "languageButton"); });
    run.at[26].push_back([](World& w) { Touch(w, SDL_FINGERUP, kScreen, 4, "languageButton"); });
    ASSERT_EQ(run.Run("wait 0.7\n"), 0);
    EXPECT_EQ(Language(run), "Ukrainian") << "English -> Russian -> Ukrainian: two presses, not four";
}

TEST(WindowFingers, TheScriptsMultiTapIsTwoFingersOnTheFingerPath) {
    Vec2 p;
    {  // where the button is on this screen, from the scene laid out headless
        TestWorld probe;
        probe->screen() = {1280, 800};
        probe.Open("Levels");
        p = CentreOf(*probe, "languageButton");
    }
    WindowRun run;
    const std::string script = "wait 0.2\nmulti-tap " + std::to_string(p.x) + " " + std::to_string(p.y) + " " +
                               std::to_string(p.x + 20) + " " + std::to_string(p.y + 20) + "\nwait 0.2\n";
    ASSERT_EQ(run.Run(script), 0);
    EXPECT_EQ(Language(run), "Russian");
}

TEST(WindowFingers, TwoFingersOnTwoButtonsPressBoth) {
    WindowRun run;
    run.at[10].push_back([](World& w) {
        Touch(w, SDL_FINGERDOWN, kScreen, 0, "languageButton");
        Touch(w, SDL_FINGERDOWN, kScreen, 1, "settingsButton");
    });
    // (Lifted the other way round, the settings panel would open first and cover the language
    // button: that finger would then lift on the panel, not on its button.)
    run.at[12].push_back([](World& w) {
        Touch(w, SDL_FINGERUP, kScreen, 0, "languageButton");
        Touch(w, SDL_FINGERUP, kScreen, 1, "settingsButton");
    });
    ASSERT_EQ(run.Run("wait 0.5\n"), 0);
    EXPECT_EQ(Language(run), "Russian");
    EXPECT_TRUE(SettingsOpen(run));
}

TEST(WindowFingers, EachTouchDeviceCountsItsOwnFingers) {
    // Both devices call their first finger 0; mixed up, the second would steal the first's press.
    WindowRun run;
    run.at[10].push_back([](World& w) { Touch(w, SDL_FINGERDOWN, kScreen, 0, "languageButton"); });
    run.at[11].push_back([](World& w) { Touch(w, SDL_FINGERDOWN, kOtherScreen, 0, "settingsButton"); });
    run.at[13].push_back([](World& w) { Touch(w, SDL_FINGERUP, kScreen, 0, "languageButton"); });
    run.at[14].push_back([](World& w) { Touch(w, SDL_FINGERUP, kOtherScreen, 0, "settingsButton"); });
    ASSERT_EQ(run.Run("wait 0.5\n"), 0);
    EXPECT_EQ(Language(run), "Russian");
    EXPECT_TRUE(SettingsOpen(run));
}

TEST(WindowFingers, ATouchTheWindowLosesPressesNothingAndTheNextOneWorks) {
    WindowRun run;
    run.at[10].push_back([](World& w) { Touch(w, SDL_FINGERDOWN, kScreen, 0, "languageButton"); });
    run.at[12].push_back([](World&) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        SDL_PushEvent(&e);
    });
    run.at[14].push_back([](World& w) { Touch(w, SDL_FINGERUP, kScreen, 0, "languageButton"); });
    long pressedAt20 = -1;
    run.at[20].push_back([&](World& w) {
        pressedAt20 = w.input().pointerHeld() ? 1 : 0;
        Touch(w, SDL_FINGERDOWN, kScreen, 0, "settingsButton");
    });
    run.at[22].push_back([](World& w) { Touch(w, SDL_FINGERUP, kScreen, 0, "settingsButton"); });
    ASSERT_EQ(run.Run("wait 0.5\n"), 0);
    EXPECT_EQ(Language(run), "English") << "the cancelled press clicked nothing";
    EXPECT_EQ(pressedAt20, 0) << "nothing is left pressed";
    EXPECT_TRUE(SettingsOpen(run)) << "the next touch is a tap as ever";
}

TEST(WindowFingers, TheScriptsDragTurnsTheCarouselThroughTheWindow) {
    WindowRun run;
    ASSERT_EQ(run.Run("tap knopkaPusk\nwait 2\ndrag 900 500 500 510 0.3\nwait 1.5\n"), 0);
    auto* carousel = run.world().FindObjectOfType<GameManager>();
    ASSERT_TRUE(carousel);
    EXPECT_EQ(carousel->tekushayaCifra, 1);
}

// The game in a window run a frame at a time on the real clock, as a browser runs it: no script,
// no waiting between frames.
class FreeRun {
public:
    // `frameTexture`: drawn the GPU's way (WindowServices::frameTexture).
    explicit FreeRun(const std::string& scene, const std::vector<std::string>& more = {}, const char* driver = "dummy",
                     bool frameTexture = false) {
        ::setenv("SDL_VIDEODRIVER", driver, 1);
        services.frameTexture = frameTexture;
        std::string error;
        std::vector<std::string> args{"--data-dir", data.path(), "--size", "1280x800", "--lang",
                                      "English",    "--scene",   scene,    "--mute"};
        args.insert(args.end(), more.begin(), more.end());
        auto options = ParseOptions(args, error);
        EXPECT_TRUE(options) << error;
        game = std::make_unique<Game>(*options);
        EXPECT_EQ(game->Boot(), "");
        window = std::make_unique<WindowedGame>(*game, services);
        EXPECT_EQ(window->Open(), "");
    }
    // `n` frames; false as soon as one says the game is over.
    bool Frames(int n) {
        for (int i = 0; i < n; ++i)
            if (!window->RunOneFrame()) return false;
        return true;
    }
    World& world() { return game->world(); }

    TempDir data;
    WindowServices services;
    std::unique_ptr<Game> game;
    std::unique_ptr<WindowedGame> window;  // last, so it goes before the game it draws
};

TEST(WindowOneFrame, AFingerPushedBetweenFramesIsReadByTheNextAndTheWindowClosingEndsTheRun) {
    FreeRun run("Levels");
    ASSERT_TRUE(run.Frames(10));
    EXPECT_EQ(run.world().frameCount(), 10) << "one step a frame";
    EXPECT_GT(run.world().time(), 0.0);
    Touch(run.world(), SDL_FINGERDOWN, kScreen, 0, "languageButton");
    ASSERT_TRUE(run.Frames(1));
    EXPECT_TRUE(run.world().input().pointerHeld()) << "the press is in after one frame";
    Touch(run.world(), SDL_FINGERUP, kScreen, 0, "languageButton");
    ASSERT_TRUE(run.Frames(1));
    EXPECT_EQ(Language(run.world()), "Russian") << "the click is in after one more, once";
    ASSERT_TRUE(run.Frames(5));
    EXPECT_EQ(Language(run.world()), "Russian");

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    const auto steps = run.world().frameCount();
    EXPECT_FALSE(run.window->RunOneFrame());
    EXPECT_TRUE(run.world().system().quitRequested());
    EXPECT_FALSE(run.window->RunOneFrame()) << "and stays over";
    EXPECT_EQ(run.world().frameCount(), steps) << "no step once the window is closed";
}

TEST(WindowOneFrame, AStillScreenLetsTheHostSleepAndAMovingOneDoesNot) {
    // The main screen always moves (the sun breathes); the catalogue of our games stands still
    // once its pictures are drawn, and then only its timers (at most 0.5 s away) wake it.
    {
        FreeRun moving("Levels");
        ASSERT_TRUE(moving.Frames(30));
        EXPECT_EQ(moving.window->IdleSeconds(), 0.0);
    }
    FreeRun still("ourgames");
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (still.window->IdleSeconds() == 0.0 && std::chrono::steady_clock::now() < giveUp)
        ASSERT_TRUE(still.Frames(1));
    EXPECT_GT(still.window->IdleSeconds(), 1.0 / 60.0);
    EXPECT_LE(still.window->IdleSeconds(), 0.5);
}

// What goes to the screen. A screen where nothing moves presents nothing at all; one sprite
// moving over it redraws only a rectangle around the sprite, never the whole window: on the
// software renderer (sending only that rectangle) and on a GPU's frame texture (SDL's software
// renderer standing in, the frame texture presented whole). There a reset of the renderer's
// targets or of its device draws the whole frame again. SDL's software renderer picked through
// SDL's own setting draws into a plain framebuffer too.
TEST(WindowOneFrame, AStillScreenPresentsNothingAndAMovingSpriteRedrawsOnlyTheRectangleAroundIt) {
    for (const bool frameTexture : {false, true}) {
        SCOPED_TRACE(frameTexture ? "on the frame texture" : "on the window's pixels");
        ::setenv("SDL_RENDER_DRIVER", "software", 1);
        ::unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
        FreeRun run("ourgames", {}, "dummy", frameTexture);
        ::unsetenv("SDL_RENDER_DRIVER");
        const char* hint = SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
        EXPECT_STREQ(hint ? hint : "(unset)", "0");

        using Clock = std::chrono::steady_clock;
        auto giveUp = Clock::now() + std::chrono::seconds(60);
        while (run.window->IdleSeconds() == 0.0 && Clock::now() < giveUp) ASSERT_TRUE(run.Frames(1));
        ASSERT_GT(run.window->IdleSeconds(), 0.0) << "the screen never came to rest";
        const WindowedGame::Presents still = run.window->presents();
        EXPECT_GT(still.whole, 0);
        ASSERT_TRUE(run.Frames(10));
        EXPECT_EQ(run.window->presents().whole, still.whole) << "nothing changed, nothing is presented";
        EXPECT_EQ(run.window->presents().partial, still.partial);

        World& w = run.world();
        const Camera* cam = w.mainCamera();
        ASSERT_TRUE(cam);
        GameObject& bee = w.CreateObject("bee");
        const Vec3 at = cam->transform().position();
        bee.transform.localPosition = {at.x, at.y, 0};
        auto* sprite = bee.AddComponent<SpriteRenderer>();
        sprite->sprite = "art/icon.svg";
        sprite->size = {1, 0};
        // Its art is rasterised behind the loop: it is on the screen some frames later, however
        // long that takes, and from then on every frame redraws the rectangle it moves in.
        int covered = 0;
        giveUp = Clock::now() + std::chrono::seconds(60);
        while (covered < 10 && Clock::now() < giveUp) {
            bee.transform.localPosition.x += 0.05f;
            const WindowedGame::Presents before = run.window->presents();
            ASSERT_TRUE(run.Frames(1));
            const WindowedGame::Presents& now = run.window->presents();
            EXPECT_EQ(now.whole, before.whole) << "a moving sprite never redraws the whole window";
            if (now.partial == before.partial) continue;
            const Bounds b = sprite->bounds();
            const Vec2 topLeft = cam->WorldToScreen({b.min.x, b.max.y, 0});
            const Vec2 bottomRight = cam->WorldToScreen({b.max.x, b.min.y, 0});
            long area = 0;
            bool inside = false;
            for (const auto& [x, y, rw, rh] : now.lastRects) {
                area += static_cast<long>(rw) * rh;
                inside = inside || (x <= topLeft.x + 1 && y <= topLeft.y + 1 && x + rw >= bottomRight.x - 1 &&
                                    y + rh >= bottomRight.y - 1);
            }
            EXPECT_LT(area, 1280L * 800 / 8) << "a rectangle around the sprite, not the window";
            covered += inside;
        }
        EXPECT_EQ(covered, 10) << "the sprite was never redrawn whole";
        if (!frameTexture) continue;

        for (const Uint32 reset : {Uint32{SDL_RENDER_TARGETS_RESET}, Uint32{SDL_RENDER_DEVICE_RESET}}) {
            SDL_Event e{};
            e.type = reset;
            SDL_PushEvent(&e);
            const long whole = run.window->presents().whole;
            ASSERT_TRUE(run.Frames(1));
            EXPECT_EQ(run.window->presents().whole, whole + 1) << "a reset draws the whole frame texture again";
        }
    }
}

// The display's density as SDL gives it: a screen's real answers kept, nonsense (a display that
// gives no size answers 0 or thousands) taken as not known.
TEST(DisplayDensity, TheDisplaysAnswerIsKeptWhereItIsARealScreensAndUnknownElse) {
    struct Case {
        float diagonal, horizontal, vertical, want;
    };
    const Case cases[] = {
        {0, 96, 96, 96},
        {0, 400, 444, 422},
        {326, 0, 0, 326},
        {300, 0, 200, 300},  // both axes, else the
                             // diagonal
        {0, 50, 50, 50},
        {0, 1000, 1000, 1000},  // the ends kept
        {0, 49, 49, 0},
        {0, 1001, 1001, 0},
        {0, 0, 0, 0},
        {-96, 0, 0, 0},
        {0, 25400, 25400, 0},
        {std::nanf(""), 0, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(DisplayDensity(c.diagonal, c.horizontal, c.vertical), c.want)
            << c.diagonal << " " << c.horizontal << " " << c.vertical;
}

// The window asks its display when it opens: the screen's density is what SDL's driver answers
// (the dummy driver may give none: then not known, and every size is the scene's own); --dpi
// stands over the display's answer.
TEST(DisplayDensity, TheWindowTakesTheDisplaysAnswerAndDpiStandsOverIt) {
    {
        FreeRun run("Levels");
        float diagonal = 0, horizontal = 0, vertical = 0;
        const bool answers = SDL_GetDisplayDPI(0, &diagonal, &horizontal, &vertical) == 0;
        EXPECT_FLOAT_EQ(run.world().screen().dpi, answers ? DisplayDensity(diagonal, horizontal, vertical) : 0.0f);
        if (run.world().screen().dpi == 0) {
            EXPECT_EQ(run.world().screen().minTargetPixels(), 0);
        }
    }
    FreeRun run("Levels", {"--dpi", "149.4"});
    ASSERT_TRUE(run.Frames(2));
    EXPECT_FLOAT_EQ(run.world().screen().dpi, 149.4f);
}

// On an X server that gives its size (tests/touch/extra.cmake runs this under Xvfb -dpi with
// SDL_VIDEO_X11_XRANDR=0, ZENTIK_DISPLAY_DPI saying the figure): the window learns it and the
// targets grow by it. Skipped elsewhere.
TEST(DisplayDensity, UnderXTheWindowLearnsTheServersFigure) {
    const char* want = std::getenv("ZENTIK_DISPLAY_DPI");
    if (!want) GTEST_SKIP() << "run under Xvfb by the display_density_x11 test";
    FreeRun run("Levels", {}, "x11");
    ASSERT_TRUE(run.Frames(2));
    EXPECT_NEAR(run.world().screen().dpi, std::atof(want), 1.0);
    EXPECT_GT(run.world().screen().minTargetPixels(), 0);
}

}  // namespace
}  // namespace zentik::testing
