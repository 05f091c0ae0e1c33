// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window's renderer draws a frame only when it looks different from the one on screen,
// and on the software renderer only the rectangles around what changed: the result must be
// the very pixels a whole frame would give.
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/core/Tasks.hpp"
#include "platform/files/Files.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/Textures.hpp"
#include "platform/sdl/SdlInternal.hpp"
#include "platform/services/Camera.hpp"
#include "tests/render/RenderFixture.hpp"

namespace zentik::testing {
namespace {

// A window stand-in: SDL's software renderer on a surface of the world's screen size; with
// `frameTexture`, drawing the GPU's way, on a frame texture copied whole to the surface after
// each frame.
struct Screen {
    explicit Screen(int w, int h, bool behind = false, bool frameTexture = false) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        drawer = std::make_unique<sdl::Renderer>(renderer, behind);
        if (frameTexture) {
            EXPECT_TRUE(drawer->UseFrameTexture());
        }
    }
    ~Screen() {
        drawer.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    bool SamePixels(const Screen& o) const {
        for (int y = 0; y < surface->h; ++y)
            if (std::memcmp(static_cast<Uint8*>(surface->pixels) + y * surface->pitch,
                            static_cast<Uint8*>(o.surface->pixels) + y * o.surface->pitch, surface->w * 4) != 0)
                return false;
        return true;
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<sdl::Renderer> drawer;
};

// Pixels of `a` whose colour is far from `b`'s (by more than 96 in a channel), counted in
// `differing`; returned, those of them where `b` is one flat colour two pixels all round: not
// an edge drawn a pixel or two off, but the inside of a picture drawn wrong.
int DifferingInside(const Screen& a, const Screen& b, int& differing) {
    auto at = [](const Screen& s, int x, int y) {
        return static_cast<const Uint32*>(s.surface->pixels)[y * s.surface->pitch / 4 + x] & 0xFFFFFF;
    };
    int inside = 0;
    differing = 0;
    for (int y = 2; y < a.surface->h - 2; ++y)
        for (int x = 2; x < a.surface->w - 2; ++x) {
            const Uint32 pa = at(a, x, y), pb = at(b, x, y);
            int most = 0;
            for (int shift : {0, 8, 16})
                most = std::max(
                    most, std::abs(static_cast<int>((pa >> shift) & 0xFF) - static_cast<int>((pb >> shift) & 0xFF)));
            if (most <= 96) continue;
            ++differing;
            bool edge = false;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) edge = edge || at(b, x + dx, y + dy) != pb;
            inside += !edge;
        }
    return inside;
}

class Redraw : public RenderTest {
protected:
    Redraw() {
        w->screen() = {320, 180};
        WriteAsset("art/halves.svg", kHalvesSvg);
        for (int i = 0; i < 4; ++i) {
            GameObject& o = w->CreateObject("s" + std::to_string(i));
            o.transform.localPosition = {-6.0f + 4.0f * static_cast<float>(i), 0, 0};
            auto* s = o.AddComponent<SpriteRenderer>();
            s->sprite = "art/halves.svg";
            s->size = {2, 0};
            sprites.push_back(&o);
        }
        w.Frame();
    }
    std::vector<GameObject*> sprites;
};

TEST_F(Redraw, AStillFrameIsNotDrawnAndAMoveTooSmallToSeeIsNoted) {
    Screen screen(320, 180);
    screen.drawer->Plan(*w);
    screen.drawer->Execute();
    sdl::Renderer::Change c = screen.drawer->Plan(*w);
    EXPECT_FALSE(c.moved);
    EXPECT_FALSE(c.visible);
    sprites[1]->transform.localPosition.x += 0.01f;  // a fifth of a pixel
    c = screen.drawer->Plan(*w);
    EXPECT_TRUE(c.moved) << "the loop must not sleep: something is moving";
    EXPECT_FALSE(c.visible) << "but there is nothing new to see yet";
    sprites[1]->transform.localPosition.x += 0.5f;
    EXPECT_TRUE(screen.drawer->Plan(*w).visible) << "small moves add up against the frame on screen";
}

// The same on the frame texture, the GPU's way (SDL's software renderer standing in): only the
// rectangles are drawn again there, and what is copied to the screen is a whole frame's pixels;
// a frame texture whose pixels were lost (its targets reset) is drawn whole again.
TEST_F(Redraw, OnlyTheChangedRectanglesAreDrawnAndThePixelsAreAWholeFrames) {
    Screen partial(320, 180), whole(320, 180), kept(320, 180, false, true);
    for (Screen* s : {&partial, &whole, &kept}) {
        s->drawer->Plan(*w);
        EXPECT_TRUE(s->drawer->Execute(s != &kept)) << "a frame texture just made is drawn whole";
    }
    // One sprite moves, one turns, one fades; the last holds still.
    sprites[0]->transform.localPosition.y += 1.0f;
    sprites[1]->transform.SetLocalEulerAngles({0, 0, 30});
    sprites[2]->GetComponent<SpriteRenderer>()->color.a = 0.5f;
    for (Screen* s : {&partial, &whole, &kept}) {
        const sdl::Renderer::Change c = s->drawer->Plan(*w);
        EXPECT_TRUE(c.visible);
        ASSERT_FALSE(s->drawer->damage().empty()) << "a part of the screen, not all of it";
        long area = 0;
        for (const SDL_Rect& r : s->drawer->damage()) area += static_cast<long>(r.w) * r.h;
        EXPECT_LT(area, 320L * 180 * 6 / 10);
        EXPECT_EQ(s->drawer->stats().takenOver, 1) << "the sprite that held still is not planned again";
        // Every pixel of the screen wiped: only the frame texture can bring back the rest.
        if (s == &kept) SDL_FillRect(s->surface, nullptr, SDL_MapRGB(s->surface->format, 255, 0, 255));
        EXPECT_EQ(s->drawer->Execute(s == &whole), s == &whole);
    }
    EXPECT_TRUE(partial.SamePixels(whole));
    EXPECT_TRUE(kept.SamePixels(whole));

    sprites[0]->transform.localPosition.y -= 1.0f;
    ASSERT_TRUE(kept.drawer->Plan(*w).visible);
    ASSERT_FALSE(kept.drawer->damage().empty());
    kept.drawer->LoseFrameTexture();
    EXPECT_TRUE(kept.drawer->Execute()) << "a lost frame texture is drawn whole";
    kept.drawer->DeviceReset();
    ASSERT_TRUE(kept.drawer->Plan(*w).visible) << "after a device reset the next frame is drawn";
    EXPECT_TRUE(kept.drawer->damage().empty());
    EXPECT_TRUE(kept.drawer->Execute()) << "and drawn whole";
    whole.drawer->Plan(*w);
    whole.drawer->Execute(true);
    EXPECT_TRUE(kept.SamePixels(whole)) << "every picture made again";
}

// A free-running window draws its first frames without the art still being rasterised behind
// the frame loop, and the art comes in as soon as it is ready: the very pixels of a frame drawn
// with every raster made first. The rasters are tasks of the inline service here, made when the
// test pumps it, as a build without threads makes them.
TEST_F(Redraw, ArtRasterisedBehindTheLoopComesInAndThenMatchesAWholeFrame) {
    auto tasks = MakeInlineTasks();
    ScopedTasks use(tasks);
    Screen behind(320, 180, true), first(320, 180);
    first.drawer->Plan(*w);
    first.drawer->Execute(true);
    behind.drawer->Plan(*w);
    ASSERT_TRUE(behind.drawer->waiting()) << "the art is being made";
    behind.drawer->Execute(true);
    EXPECT_FALSE(behind.SamePixels(first)) << "and is not drawn yet";
    EXPECT_GE(tasks->Pump(), 1u);
    const sdl::Renderer::Change c = behind.drawer->Plan(*w);
    ASSERT_FALSE(behind.drawer->waiting()) << "the art came at the pump";
    ASSERT_TRUE(c.visible);
    behind.drawer->Execute(behind.drawer->damage().empty());
    EXPECT_TRUE(c.moved);
    EXPECT_TRUE(behind.SamePixels(first));
    EXPECT_EQ(tasks->threadsStarted(), 0u);
}

// The same on the desktop's pool: the rasters come on its threads, however slow the machine.
TEST_F(Redraw, ArtRasterisedOnThePoolComesIn) {
    ScopedTasks use(MakeThreadedTasks(2));
    Screen behind(320, 180, true), first(320, 180);
    first.drawer->Plan(*w);
    first.drawer->Execute(true);
    sdl::Renderer::Change c = behind.drawer->Plan(*w);
    ASSERT_TRUE(behind.drawer->waiting()) << "the art is being made";
    behind.drawer->Execute(true);
    // A minute only bounds a hang.
    const Uint64 until = SDL_GetTicks64() + 60'000;
    while (behind.drawer->waiting() && SDL_GetTicks64() < until) {
        SDL_Delay(1);
        c = behind.drawer->Plan(*w);
        if (c.visible) behind.drawer->Execute(behind.drawer->damage().empty());
    }
    ASSERT_FALSE(behind.drawer->waiting()) << "the art never came";
    EXPECT_TRUE(behind.SamePixels(first));
}

// A sprite turned and squashed the same way again and again (a beating wing comes back to each
// of its shapes) is drawn, once a turn has come back, from a raster made already turned, instead
// of SDL turning its whole picture for every copy. It looks as SDL's turn does, the right way
// round, mirrored or not. A sprite turning on and on, never twice the same, gets no such raster.
TEST_F(Redraw, ATurnThatComesBackIsDrawnFromARasterMadeTurned) {
    auto tasks = MakeInlineTasks();
    ScopedTasks use(tasks);
    w->screen() = {640, 360};
    sprites[1]->transform.SetLocalEulerAngles({0, 0, 30});
    sprites[1]->transform.localScale = {0.6f, 0.95f, 1};  // squashed mid-beat
    sprites[2]->transform.SetLocalEulerAngles({0, 0, -20});
    sprites[2]->transform.localScale = {-1, 1, 1};  // a left wing
    Screen behind(640, 360, true), turnedBySdl(640, 360);
    for (int i = 0; i < 8; ++i) {
        sprites[3]->transform.SetLocalEulerAngles({0, 0, 7.0f * static_cast<float>(i)});
        behind.drawer->Plan(*w);
        behind.drawer->Execute(true);
        tasks->Pump();
    }
    EXPECT_EQ(behind.drawer->stats().turned, 2) << "the two held turns, not the one turning on";
    behind.drawer->Plan(*w);
    behind.drawer->Execute(true);
    turnedBySdl.drawer->Plan(*w);
    turnedBySdl.drawer->Execute(true);
    // Their edges differ (SDL takes the picture's nearest pixel, at a size rounded otherwise),
    // by up to two pixels; anywhere else the colours must be the same: a picture turned the
    // wrong way, or mirrored when it should not be, differs inside.
    int differing = 0;
    const int inside = DifferingInside(behind, turnedBySdl, differing);
    EXPECT_GT(differing, 0) << "drawn by another way than SDL's";
    EXPECT_EQ(inside, 0) << "of " << differing << " pixels that differ";
}

// A sprite turning and breathing on and on (the sun's rays), drawn well off its raster's size,
// is turned by the window's target itself, only where it is drawn again: it looks as SDL's
// smooth turn does, and a frame drawn in parts has the very pixels of one drawn whole, also
// where two changed rectangles each take part of it.
TEST_F(Redraw, ASmoothTurnIsDrawnByTheTargetOnlyWhereItIsDrawnAgain) {
    auto tasks = MakeInlineTasks();
    ScopedTasks use(tasks);
    w->screen() = {640, 360};
    Screen whole(640, 360, true), parts(640, 360, true), bySdl(640, 360);
    int turnedItself = 0, partial = 0;
    sprites[2]->transform.localPosition.x = -1.0f;  // under the turning one's right end
    sprites[1]->GetComponent<SpriteRenderer>()->sortingOrder = 1;
    for (int i = 0; i < 12; ++i) {
        if (i % 2 == 0) {
            // Never the same size twice running, so no exact raster: the standard one, shrunk.
            sprites[1]->transform.SetLocalEulerAngles({0, 0, 20.0f + 3.0f * static_cast<float>(i)});
            const float k = 0.7f + 0.02f * static_cast<float>(i % 4);
            sprites[1]->transform.localScale = {-k, k, 1};  // mirrored too
        } else {
            // Only the sprite under its end moves: a rectangle through the turned one.
            sprites[2]->transform.localPosition.y += (i % 4 == 1) ? 0.1f : -0.1f;
        }
        whole.drawer->Plan(*w);
        whole.drawer->Execute(true);
        if (parts.drawer->Plan(*w).visible) {
            partial += !parts.drawer->damage().empty();
            parts.drawer->Execute(parts.drawer->damage().empty());
        }
        turnedItself = std::max(turnedItself, whole.drawer->stats().turnedItself);
        tasks->Pump();
    }
    ASSERT_FALSE(whole.drawer->waiting());
    EXPECT_GT(turnedItself, 0) << "the turn was left to SDL";
    EXPECT_GT(partial, 3) << "the frames were not drawn in parts";
    EXPECT_TRUE(parts.SamePixels(whole));
    bySdl.drawer->Plan(*w);
    bySdl.drawer->Execute(true);
    // SDL shrinks, then turns: edges differ by a pixel or two, the colours inside must not.
    int differing = 0;
    const int inside = DifferingInside(whole, bySdl, differing);
    EXPECT_GT(differing, 0) << "drawn by another way than SDL's";
    EXPECT_EQ(inside, 0) << "of " << differing << " pixels that differ";
}

// Where one thing moves, the rest of the frame's draws are taken over from the frame before;
// a picture replaced under its name (a downloaded icon come in) is still drawn anew, though the
// sprite showing it did not change.
TEST_F(Redraw, APictureReplacedUnderItsNameIsDrawnAnew) {
    auto png = [&](Color c) {
        {
            TestWorld other;
            other->screen() = {8, 4};
            other->CreateObject("cam").AddComponent<Camera>()->background = c;
            OffscreenRenderer small(8, 4);
            small.Render(*other);
            std::string error;
            EXPECT_TRUE(small.SavePng(assets.file("photo.png"), error)) << error;
        }
        w->MakeCurrent();
        return files::ReadText(assets.file("photo.png")).value_or("");
    };
    ASSERT_TRUE(Textures::FromPng("photo", png({1, 1, 0, 1})));
    sprites[0]->GetComponent<SpriteRenderer>()->sprite = "photo";
    Screen screen(320, 180);
    for (int i = 0; i < 3; ++i) {
        screen.drawer->Plan(*w);
        screen.drawer->Execute(true);
    }
    EXPECT_EQ(screen.drawer->stats().takenOver, 4) << "nothing changed";
    ASSERT_TRUE(Textures::FromPng("photo", png({0, 1, 1, 1})));
    ASSERT_TRUE(screen.drawer->Plan(*w).visible);
    screen.drawer->Execute(screen.drawer->damage().empty());
    Screen fresh(320, 180);
    fresh.drawer->Plan(*w);
    fresh.drawer->Execute(true);
    EXPECT_TRUE(screen.SamePixels(fresh));
    Textures::Remove("photo");
}

// A picture from outside (a downloaded icon) decoded as a task: not there before the pump,
// there after it; one asked for by a screenshot is made at once, on the frame loop; one
// forgotten before its task runs is never kept.
TEST(RasterJobsInline, DecodesWhenPumpedOrWhenWaitedForAndForgetsWhatIsNotWanted) {
    auto tasks = MakeInlineTasks();
    ScopedTasks use(tasks);
    sdl::RasterJobs jobs(1);
    auto square = [] { return SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888); };
    jobs.Ask("icon#1", square);
    jobs.Ask("icon#2", square);
    jobs.Ask("icon#3", square);
    SDL_Surface* s = nullptr;
    EXPECT_FALSE(jobs.Take("icon#1", s)) << "not before the pump";
    jobs.Forget("icon#3");
    EXPECT_EQ(jobs.waiting(), 2u);
    ASSERT_TRUE(jobs.TakeWhenReady("icon#2", s)) << "a screenshot waits for it: made here";
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 4);
    SDL_FreeSurface(s);
    EXPECT_EQ(tasks->Pump(), 1u) << "one task makes what is queued";
    ASSERT_TRUE(jobs.Take("icon#1", s));
    ASSERT_NE(s, nullptr);
    SDL_FreeSurface(s);
    EXPECT_EQ(jobs.waiting(), 0u);
    EXPECT_EQ(tasks->threadsStarted(), 0u);
}

// A quad seen edge-on (a wing mid-flap) draws nothing, but the frame is still drawn only
// around it, and a frame later the pixels are a whole frame's.
TEST_F(Redraw, ASpriteTurnedEdgeOnIsRedrawnInPlace) {
    Screen partial(320, 180), whole(320, 180);
    for (Screen* s : {&partial, &whole}) {
        s->drawer->Plan(*w);
        s->drawer->Execute(true);
    }
    for (float x : {0.0f, 1.0f}) {
        sprites[2]->transform.localScale.x = x;
        for (Screen* s : {&partial, &whole}) {
            ASSERT_TRUE(s->drawer->Plan(*w).visible);
            EXPECT_FALSE(s->drawer->damage().empty()) << "scale " << x << ": a part of the screen, not all of it";
            s->drawer->Execute(s == &whole);
        }
        EXPECT_TRUE(partial.SamePixels(whole)) << "scale " << x;
    }
}

// A sprite that appears or goes (a copy made, an object destroyed) changes the plan's length:
// the frame is still drawn only around it, and the pixels are a whole frame's.
TEST_F(Redraw, ASpriteAddedOrRemovedIsRedrawnOnlyAroundIt) {
    Screen partial(320, 180), whole(320, 180);
    auto step = [&](const char* what) {
        for (Screen* s : {&partial, &whole}) {
            ASSERT_TRUE(s->drawer->Plan(*w).visible) << what;
            ASSERT_FALSE(s->drawer->damage().empty()) << what << ": a part of the screen, not all of it";
            long area = 0;
            for (const SDL_Rect& r : s->drawer->damage()) area += static_cast<long>(r.w) * r.h;
            EXPECT_LT(area, 320L * 180 / 4) << what;
            s->drawer->Execute(s == &whole);
        }
        EXPECT_TRUE(partial.SamePixels(whole)) << what;
    };
    for (Screen* s : {&partial, &whole}) {
        s->drawer->Plan(*w);
        s->drawer->Execute(true);
    }
    GameObject& extra = w->CreateObject("extra");
    extra.transform.localPosition = {1, 3, 0};
    auto* sprite = extra.AddComponent<SpriteRenderer>();
    sprite->sprite = "art/halves.svg";
    sprite->size = {1, 0};
    step("added");
    w->Destroy(*sprites[0]);
    w.Frame();
    step("removed");
}

// The window keeps each raster once, in its texture. A sprite hidden for a while comes back
// from the texture it kept; one hidden long enough for its raster to be dropped is made again
// (here at a new size); both look as a fresh renderer draws them.
TEST_F(Redraw, ARasterLivesOnlyInItsTextureAndComesBackAfterItWasDropped) {
    WriteAsset("art/halves2.svg", kHalvesSvg);
    sprites[3]->GetComponent<SpriteRenderer>()->sprite = "art/halves2.svg";  // its own rasters
    Screen screen(320, 180);
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            const sdl::Renderer::Change c = screen.drawer->Plan(*w);
            if (c.visible || i % 60 == 0) screen.drawer->Execute(screen.drawer->damage().empty());
        }
    };
    auto looksFresh = [&] {
        Screen fresh(320, 180);
        fresh.drawer->Plan(*w);
        fresh.drawer->Execute(true);
        return screen.SamePixels(fresh);
    };
    frames(1);
    const int pictures = screen.drawer->stats().pictures;
    EXPECT_GT(pictures, 0);
    EXPECT_EQ(screen.drawer->stats().held, 0) << "the pixels went to the textures";

    sprites[3]->SetActive(false);
    frames(200);
    sprites[3]->SetActive(true);
    frames(1);
    EXPECT_TRUE(looksFresh()) << "back after 200 frames";

    sprites[3]->SetActive(false);
    frames(700);  // past every lifetime of an unused raster
    EXPECT_LT(screen.drawer->stats().pictures, pictures) << "the hidden sprite's raster was dropped";
    sprites[3]->SetActive(true);
    sprites[3]->GetComponent<SpriteRenderer>()->size = {2.5f, 0};
    frames(10);  // held still long enough for its exact raster
    EXPECT_TRUE(looksFresh()) << "back after 700 frames, at a new size";
    EXPECT_EQ(screen.drawer->stats().held, 0);
}

// A scene change lets go of the old scene's pictures at once, textures and all, and keeps the
// ones the new scene draws too: those are not made again.
TEST_F(Redraw, ASceneChangeDropsTheOldScenesPicturesAndKeepsTheShared) {
    for (const char* art : {"art/shared.svg", "art/first.svg", "art/second.svg", "art/third.svg"})
        WriteAsset(art, kHalvesSvg);
    auto scene = [&](const std::string& name, const std::vector<std::string>& art) {
        std::string objects =
            R"({"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]})";
        for (size_t i = 0; i < art.size(); ++i)
            objects += R"(, {"name": "s)" + std::to_string(i) + R"(", "position": [)" +
                       std::to_string(-4.0 + 4.0 * static_cast<double>(i)) +
                       R"(, 0, 0], "components": [{"type": "SpriteRenderer", "sprite": ")" + art[i] +
                       R"(", "size": [2, 0]}]})";
        WriteAsset("scenes/" + name + ".json", R"({"scene": ")" + name + R"(", "objects": [)" + objects + "]}");
        ASSERT_EQ(w->scenes().LoadNow(name), "");
    };
    Screen screen(320, 180);
    auto frame = [&] {
        screen.drawer->Plan(*w);
        screen.drawer->Execute(true);
    };
    scene("First", {"art/shared.svg", "art/first.svg", "art/third.svg"});
    frame();
    const sdl::Renderer::Stats first = screen.drawer->stats();
    ASSERT_EQ(first.textures, 3);
    ASSERT_EQ(first.pictures, 3);

    scene("Second", {"art/shared.svg", "art/second.svg"});
    frame();
    const sdl::Renderer::Stats second = screen.drawer->stats();
    EXPECT_EQ(second.pictures, 2) << "the first scene's own pictures went with it";
    EXPECT_EQ(second.textures, 2) << "and their textures";
    EXPECT_EQ(second.texturesMade - first.texturesMade, 1) << "the shared picture's texture was kept";
    EXPECT_EQ(second.held, 0);

    Screen fresh(320, 180);
    fresh.drawer->Plan(*w);
    fresh.drawer->Execute(true);
    EXPECT_TRUE(screen.SamePixels(fresh));
}

// A picture opaque but for a soft rim (a background) has its rim blended over what lies
// beneath and its middle copied as it is.
TEST_F(RenderTest, APictureWithASoftRimIsBlendedOnlyAtTheRim) {
    WriteAsset("art/rimmed.svg",
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"60\" height=\"30\" viewBox=\"0 0 60 30\">"
               "<rect width=\"60\" height=\"30\" fill=\"#00ff00\" fill-opacity=\"0.5\"/>"
               "<rect x=\"3\" y=\"3\" width=\"54\" height=\"24\" fill=\"#ff0000\"/></svg>");
    auto* sprite = w->CreateObject("rimmed").AddComponent<SpriteRenderer>();
    sprite->sprite = "art/rimmed.svg";
    sprite->size = {6, 0};  // 60 × 30 px at 10 px a unit, its own size
    OffscreenRenderer r(200, 100);
    ASSERT_TRUE(r.ok());
    r.Render(*w);
    EXPECT_EQ(ToRgb(r.PixelAt(69, 50)), (Rgb{0, 0, 255})) << "the background beside it";
    for (int x : {70, 72})
        EXPECT_TRUE(Near(ToRgb(r.PixelAt(x, 50)), {0, 128, 127})) << "half green over blue at x " << x;
    EXPECT_TRUE(Near(ToRgb(r.PixelAt(100, 36)), {0, 128, 127})) << "the top rim";
    EXPECT_EQ(ToRgb(r.PixelAt(74, 50)), (Rgb{255, 0, 0})) << "the middle";
    EXPECT_EQ(ToRgb(r.PixelAt(100, 50)), (Rgb{255, 0, 0}));

    // The same with a hole in the middle: not opaque inside after all, so blended whole.
    WriteAsset("art/holed.svg",
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"60\" height=\"30\" viewBox=\"0 0 60 30\">"
               "<rect width=\"60\" height=\"30\" fill=\"#00ff00\" fill-opacity=\"0.5\"/>"
               "<path fill-rule=\"evenodd\" fill=\"#ff0000\" d=\"M3 3h54v24h-54z M25 10h10v10h-10z\"/></svg>");
    sprite->sprite = "art/holed.svg";
    r.Render(*w);
    EXPECT_EQ(ToRgb(r.PixelAt(74, 50)), (Rgb{255, 0, 0}));
    EXPECT_TRUE(Near(ToRgb(r.PixelAt(100, 50)), {0, 128, 127})) << "the rim's colour shows through the hole";
}

}  // namespace
}  // namespace zentik::testing
