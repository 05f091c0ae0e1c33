// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The colouring book on the real "Raskraska" scene, on the simulated clock: paging, brushes,
// colouring by number and by shape, linked areas, the celebration, clearing, the rate window.
#include <gtest/gtest.h>

#include <algorithm>

#include "colouring/Kartinka.hpp"
#include "colouring/KistCont.hpp"
#include "colouring/Kisti.hpp"
#include "colouring/RaskrasMenya.hpp"
#include "parent/ParentControl.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/services/Camera.hpp"
#include "platform/services/SystemServices.hpp"
#include "support/TestWorld.hpp"

namespace zentik::testing {
namespace {

// Taps named objects and world points as a child would, then reads back the book's fields, the
// scene objects and the trace of recorded events. The fixture opens the scene and lets its
// entrance animations end; tests about the first frames, the spoken languages or another screen
// size build their own world instead. A check on sounds usually notes the trace's length before
// acting and counts from there. Colours, scales and positions are animated, so a test advances the
// simulated clock past the animation before it reads the final value.
constexpr double kFrame = 1.0 / 60;

class ColouringBook : public ::testing::Test {
protected:
    void SetUp() override {
        w.Open("Raskraska");
        // Brush 9 starts to pop in at 9 x 0.2 = 1.8 s, so 2.5 s leaves it 0.7 s to grow before a
        // test taps it.
        w.Advance(2.5);  // the first picture scaled in, every brush popped in
    }
    Kisti& book() { return *Kisti::instance; }
    GameObject& picture(int i) { return *book().kartinki[i].get(); }
    // Needs a picture to be shown: in the scene's first frame tekKartinka is still -1, which is no
    // index into kartinki.
    GameObject& current() { return picture(book().tekKartinka); }
    int activePictures() {
        int n = 0;
        for (auto& p : book().kartinki) n += p->activeInHierarchy() ? 1 : 0;
        return n;
    }
    RaskrasMenya& area(const std::string& name) {
        // The search starts at the picture now shown, so the same name finds another object after
        // paging, while a reference taken earlier still points into the earlier picture.
        GameObject* o = current().FindChild(name);
        EXPECT_TRUE(o) << name;
        return *o->GetComponent<RaskrasMenya>();
    }
    static bool Near(Color a, Color b) {
        return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f &&
               std::abs(a.a - b.a) < 1e-4f;
    }
    Color colour(const std::string& name) { return current().FindChild(name)->GetComponent<SpriteRenderer>()->color; }
    // Relies on the label being the area's first child; a child put before it in the scene would
    // be checked in its place.
    GameObject& label(const std::string& name) { return *current().FindChild(name)->children().front(); }
    // Takes the brush of the area's own digit, then taps the area by its full path. It returns
    // while the colour is still fading in, so callers advance about 0.5 s before reading colours;
    // the flag and the count can be read at once.
    void Colour(const std::string& name) {
        RaskrasMenya& a = area(name);
        w.Tap("kist" + std::to_string(a.moyaCifra));
        w.Tap(a.gameObject().path());
    }
    // Every area of the current picture that takes taps, in the picture's order.
    std::vector<std::string> Pressable() {
        std::vector<std::string> out;
        for (auto* a : current().GetComponentsInChildren<RaskrasMenya>())
            if (a->gameObject().GetComponent<HitPolygon>()) out.push_back(a->gameObject().name);
        return out;
    }
    // Presses a point rather than a named object, so the book's own hit testing decides which area
    // gets the tap. Press and release each get a frame of their own.
    void TapWorld(Vec3 p) {
        const Vec2 s = w->mainCamera()->WorldToScreen(p);
        w->input().PointerDown(0, s);
        w.Frame();
        w->input().PointerUp(0, s);
        w.Frame();
    }
    // The index the next event will have: counting from it leaves out all that was recorded
    // before.
    long Mark() const { return static_cast<long>(w.trace.size()); }
    // The event name must match whole, so "sound" does not count "sound-stop", but the field need
    // only contain the needle: "cifra_" finds any digit's clip and "cifra_3" that of one. An event
    // without the field reads as an empty string and does not match a needle that has text.
    long Count(const std::string& ev, long from, const std::string& field, const std::string& needle) {
        long n = 0;
        for (long i = from; i < Mark(); ++i)
            if (w.trace[i]["ev"] == ev && w.trace[i].value(field, "").find(needle) != std::string::npos) ++n;
        return n;
    }

    TestWorld w;
};

// Builds its own world because the fixture's 2.5 s would run past the very frames checked here.
TEST(ColouringBookStart, NoPictureAndNoBrushDuringTheFirstFrameAndPagingThenIsHarmless) {
    TestWorld w;
    w.Open("Raskraska");  // one frame in: the book waits a frame before the first picture
    Kisti& book = *Kisti::instance;
    EXPECT_EQ(book.tekKartinka, -1);
    EXPECT_EQ(book.tekColor, -1) << "no brush in hand, so digit 0 takes no taps";
    // With tekKartinka at -1 there is nothing to page from or to clear. Both calls must leave it
    // at -1, so that the first picture still appears on the next frame.
    book.PredidushayaKartinka();
    book.ObnovitClick();
    EXPECT_EQ(book.tekKartinka, -1);
    w.Frame();
    EXPECT_EQ(book.tekKartinka, 0);
    int active = 0;
    for (auto& p : book.kartinki) active += p->activeInHierarchy() ? 1 : 0;
    EXPECT_EQ(active, 1);
    EXPECT_LT(book.kartinki[0]->transform.localScale.x, 0.05f) << "it scales in from nothing";
    w.Advance(0.5);
    EXPECT_NEAR(book.kartinki[0]->transform.localScale.x, 1, 1e-4);
    // The brushes pop in one after another, in digit order, 0.2 s apart.
    EXPECT_EQ(w->Find("kist0")->transform.localScale.x, 1);
    EXPECT_EQ(w->Find("kist9")->transform.localScale.x, 0) << "the last pops in after 1.8 s";
    // Brings the time to about 2.1 s since the scene opened, 0.3 s past the start of brush 9,
    // which is enough for it to reach full size.
    w.Advance(1.6);
    EXPECT_EQ(w->Find("kist9")->transform.localScale.x, 1);
}

TEST_F(ColouringBook, TheBookHasAtLeastEightPicturesWithFiveToTwelveAreasAndEveryDigitUsed) {
    ASSERT_GE(book().kartinki.size(), 8u);
    std::set<int> digits;
    for (auto& p : book().kartinki) {
        auto areas = p->GetComponentsInChildren<RaskrasMenya>(true);
        EXPECT_GE(areas.size(), 5u) << p->name;
        EXPECT_LE(areas.size(), 12u) << p->name;
        for (auto* a : areas) digits.insert(a->moyaCifra);
    }
    EXPECT_EQ(digits.size(), 10u);
    for (const auto& problem : Kisti::ContentProblems(*w)) ADD_FAILURE() << problem;
    // Spoils one picture's record on purpose, making its stated number of areas one too high.
    // Exactly one problem naming that field shows that the empty list above came from good content
    // and not from a check that finds nothing.
    auto* record = picture(1).GetComponent<Kartinka>();
    ++record->kolichestvoElementov;
    auto problems = Kisti::ContentProblems(*w);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("kolichestvoElementov"), std::string::npos) << problems[0];
}

TEST_F(ColouringBook, PagingWrapsBothWaysAndShowsOnePictureAtATime) {
    const int n = static_cast<int>(book().kartinki.size());
    // Goes once round the whole book: with eight pictures, i = 7 shows index 7 and i = 8 gives 8 %
    // 8 = 0, the first again. The test therefore ends the loop where it began, ready for the step
    // back.
    for (int i = 1; i <= n; ++i) {
        w.Tap("nextKartinka");
        EXPECT_EQ(book().tekKartinka, i % n);
        EXPECT_EQ(activePictures(), 1);
    }
    w.Tap("prevKartinka");
    EXPECT_EQ(book().tekKartinka, n - 1) << "previous on the first shows the last";
    EXPECT_TRUE(picture(n - 1).activeInHierarchy());
    w.Tap("nextKartinka");
    EXPECT_EQ(book().tekKartinka, 0) << "next on the last shows the first";
}

TEST_F(ColouringBook, BrushesPopInInOrderLiftSayTheirDigitAndASecondPressDoesNothing) {
    long mark = Mark();
    w.Tap("kist3");
    EXPECT_EQ(book().tekColor, 3);
    EXPECT_EQ(Count("sound", mark, "clip", "cifra_3"), 1) << "its digit is spoken";
    w.Advance(0.3);
    EXPECT_NEAR(w->Find("kist3")->transform.localPosition.y, 0.25, 1e-4)
        << "lifted a quarter unit, clear of the pot above";
    // Set again so that the first press of brush 3, which did speak, is not counted against the
    // second.
    mark = Mark();
    w.Tap("kist3");
    EXPECT_EQ(Count("sound", mark, "clip", "cifra_"), 0) << "the brush in hand again: nothing";
    w.Tap("kist7");
    EXPECT_EQ(book().tekColor, 7);
    EXPECT_EQ(book().predKist.get(), w->Find("kist7"));
    EXPECT_EQ(Count("sound", mark, "clip", "cifra_7"), 1);
    w.Advance(0.3);
    EXPECT_NEAR(w->Find("kist3")->transform.localPosition.y, 0, 1e-4) << "the first goes down in 0.3 s";
    EXPECT_NEAR(w->Find("kist7")->transform.localPosition.y, 0.25, 1e-4);
}

// As the book opens a voice says what to do, in each language; a brush picked up meanwhile
// says its digit, and the hint gives way to it.
TEST(ColouringBookStart, AVoiceSaysWhatToDoInEachLanguageAndGivesWayToTheFirstBrush) {
    for (const char* language : {"English", "Russian", "Ukrainian"}) {
        SCOPED_TRACE(language);
        TestWorld w;
        w.Open("Raskraska", language);
        w.Advance(0.1);
        const auto said = w.Events("sound", "", "Kisti");
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(said[0]["clip"], std::string("voice/") + language + "/raskraska_podskazka.ogg");
        // The length matters below: brush 3 is tapped about 1 s after the opening, so a hint
        // longer than 1.5 s is still being spoken and there is something to fade out.
        EXPECT_GT(said[0]["length"].get<double>(), 1.5);
        w.Advance(0.9);  // brush 3 has popped in
        w.Tap("kist3");
        const auto stops = w.Events("sound-stop", "", "Kisti");
        ASSERT_EQ(stops.size(), 1u);
        EXPECT_EQ(stops[0]["clip"], said[0]["clip"]);
        EXPECT_NEAR(stops[0]["fade"].get<double>(), 0.15, 1e-6);
    }
}

// The narrowest width of a shape (its convex hull's): the least distance between two parallel
// lines that hold it, what a finger must fit into.
float NarrowestWidth(std::vector<Vec2> pts) {
    std::sort(pts.begin(), pts.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    auto cross = [](Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    std::vector<Vec2> hull;
    // Builds the hull in two passes over the sorted points, one for the lower side and, with the
    // order reversed, one for the upper. base marks where the current pass began, so the second
    // pass never removes corners found by the first. A point that makes no left turn is dropped,
    // which also removes points along a straight edge.
    for (int pass = 0; pass < 2; ++pass) {
        const size_t base = hull.size();
        for (Vec2 p : pts) {
            while (hull.size() >= base + 2 && cross(hull[hull.size() - 2], hull.back(), p) <= 0) hull.pop_back();
            hull.push_back(p);
        }
        // The last point of a pass is the first of the next, so it is removed here to keep it from
        // appearing twice. This needs at least one point in the input.
        hull.pop_back();
        std::reverse(pts.begin(), pts.end());
    }
    // The narrowest strip around a convex shape lies flat against one of its edges, so trying each
    // edge is enough. The cross product divided by the edge's length is a corner's distance from
    // that edge. For a 60 x 40 rectangle the long edges give 2400 / 60 = 40 and the short ones 60,
    // so the result is 40.
    float best = 1e9f;
    for (size_t i = 0; i < hull.size(); ++i) {
        const Vec2 a = hull[i], b = hull[(i + 1) % hull.size()];
        const float len = glm::length(b - a);
        // An edge without length has no direction, and dividing by it would spoil the minimum.
        if (len <= 0) continue;
        float far = 0;
        for (Vec2 p : hull) far = std::max(far, std::abs(cross(a, b, p)) / len);
        best = std::min(best, far);
    }
    return best;
}

// A small finger finds every area: at least about 1 cm across on a 10-inch tablet (48 px at
// 1280 x 800), the linked parts too.
TEST(ColouringBookAreas, EveryAreaIsAFingerWideOnATenInchTablet) {
    TestWorld w;
    // Set before the scene opens, so whatever is worked out on opening already sees this size.
    w->screen() = {1280, 800};
    w.Open("Raskraska");
    w.Advance(1);
    Kisti& book = *Kisti::instance;
    const Camera& cam = *w->mainCamera();
    for (size_t k = 0; k < book.kartinki.size(); ++k) {
        // The first picture is already on show; the others are paged to in turn. The wait lets
        // each one finish scaling in, because the outlines are measured through its transform: at
        // half scale an area 60 px wide would read as 30.
        if (k > 0) {
            book.SleduyushayaKartinka();
            w.Advance(1);
        }
        for (auto* shape : book.kartinki[k]->GetComponentsInChildren<HitPolygon>()) {
            // Each outline is measured alone. Taken together, the hull of two linked parts would
            // span the gap between them, and two thin parts could pass as one wide shape.
            for (size_t i = 0; i < shape->outlines.size(); ++i) {
                std::vector<Vec2> screen;
                for (Vec2 p : shape->outlines[i])
                    screen.push_back(cam.WorldToScreen(shape->transform().TransformPoint(Vec3(p, 0))));
                EXPECT_GE(NarrowestWidth(screen), 48.0f)
                    << book.kartinki[k]->name << " " << shape->gameObject().name << " outline " << i;
            }
        }
    }
}

TEST_F(ColouringBook, AnAreaTakesOnlyItsOwnBrushOnceAndItsLabelGrowsAndFades) {
    RaskrasMenya& roof = area("area0");
    w.Tap(roof.gameObject().path());
    EXPECT_FALSE(roof.raskrashen) << "no brush in hand";
    EXPECT_EQ(Count("sound", 0, "clip", "oops"), 0) << "no brush in hand: not even the soft sound";
    w.Tap("kist2");
    const long before = Mark();
    w.Tap(roof.gameObject().path());
    EXPECT_FALSE(roof.raskrashen) << "a brush of another digit";
    EXPECT_EQ(book().ujeRaskrasheno, 0);
    // Gently told: a soft sound and the label wags, then stands as it was.
    EXPECT_EQ(Count("sound", before, "clip", "sounds/oops.wav"), 1);
    EXPECT_GT(w.Events("sound").back()["length"].get<double>(), 0.1) << "a real clip";
    w.Advance(0.1);
    EXPECT_GT(std::abs(label("area0").transform.localEulerAngles().z), 1.0f) << "the label wags";
    // With the 0.1 s above this makes 0.5 s since the tap, so the label must be upright again.
    w.Advance(0.4);  // the wag's length
    EXPECT_NEAR(label("area0").transform.localEulerAngles().z, 0, 1e-3);
    EXPECT_TRUE(Near(colour("area0"), Color{1, 1, 1, 1}));
    w.Tap("kist0");
    w.Tap(roof.gameObject().path());
    EXPECT_TRUE(roof.raskrashen);
    EXPECT_EQ(book().ujeRaskrasheno, 1);
    w.Advance(0.5);
    EXPECT_TRUE(Near(colour("area0"), roof.moyCvet));
    EXPECT_NEAR(label("area0").GetComponent<SpriteRenderer>()->color.a, 0, 1e-4);
    EXPECT_NEAR(label("area0").transform.localScale.x, 1.3f, 1e-4);
    EXPECT_TRUE(Near(colour("area2"), Color{1, 1, 1, 1})) << "the others stay white";
    // Brush 0 is still in hand, so only the flag on the area can turn this tap away. Were it
    // counted, the celebration would come before the picture is finished.
    w.Tap(roof.gameObject().path());
    EXPECT_EQ(book().ujeRaskrasheno, 1) << "a second press counts nothing";
}

TEST_F(ColouringBook, ATapColoursTheShapeUnderTheFingerNotTheBoxAroundAnother) {
    // The chimney sits inside the box of the roof, which is drawn above it: a tap on the
    // chimney, just above the roof's slope, must reach the chimney.
    RaskrasMenya& roof = area("area0");
    RaskrasMenya& chimney = area("area8");
    // The drawing's 100 units make one scene unit, from a centre at (400, 300) with y turned
    // upwards: (500 - 400) / 100 = 1.0 and (300 - 170) / 100 = 1.3. The second point, 100 units
    // lower in the drawing, comes to 0.3.
    const Vec3 onChimney = current().transform.TransformPoint({1.0f, 1.3f, 0});  // svg (500, 170)
    // Guards the premise of the test: if the point lay outside the roof's box, reaching the
    // chimney would prove nothing about shapes.
    ASSERT_TRUE(roof.gameObject().GetComponent<SpriteRenderer>()->bounds().Contains(Vec2(onChimney)));
    w.Tap("kist8");
    TapWorld(onChimney);
    EXPECT_TRUE(chimney.raskrashen);
    EXPECT_FALSE(roof.raskrashen);
    // And the roof just below the chimney takes its own tap.
    w.Tap("kist0");
    TapWorld(current().transform.TransformPoint({1.0f, 0.3f, 0}));  // svg (500, 270): under the slope
    EXPECT_TRUE(roof.raskrashen);
    EXPECT_EQ(book().ujeRaskrasheno, 2);
}

TEST_F(ColouringBook, LinkedAreasColourTogetherAndALinkedAreaPressedLaterIsCounted) {
    RaskrasMenya& window = area("area4");
    RaskrasMenya& other = area("area4b");
    w.Tap("kist4");
    // A tap on the second window's drawn shape reaches the first (its shape covers both).
    TapWorld(other.gameObject().transform.position());
    EXPECT_TRUE(window.raskrashen);
    EXPECT_FALSE(other.raskrashen) << "coloured through the link, not pressed";
    // Two windows changed colour but one press was made, and the count follows presses.
    EXPECT_EQ(book().ujeRaskrasheno, 1);
    w.Advance(0.5);
    EXPECT_TRUE(Near(colour("area4b"), other.moyCvet));
    EXPECT_NEAR(label("area4b").GetComponent<SpriteRenderer>()->color.a, 0, 1e-4);
    // Pressed on its own with its brush, a linked area is coloured, flagged and counted.
    other.Najali();
    // Najali is called directly above because a tap at this place goes to the first window, as
    // just shown. Brush 4 must still be in hand for it to work.
    EXPECT_TRUE(other.raskrashen);
    EXPECT_EQ(book().ujeRaskrasheno, 2);
}

TEST_F(ColouringBook, APartlyColouredPictureKeepsItsColoursAndCountAcrossPagingAndTheBrushGoesBack) {
    Colour("area0");
    Colour("area2");
    ASSERT_EQ(book().ujeRaskrasheno, 2);
    GameObject& first = current();
    w.Tap("nextKartinka");
    EXPECT_EQ(book().tekColor, -1);
    EXPECT_FALSE(book().predKist);
    w.Advance(0.5);
    EXPECT_NEAR(w->Find("kist2")->transform.localPosition.y, 0, 1e-4) << "the brush in hand went back";
    EXPECT_EQ(book().ujeRaskrasheno, 0) << "the next picture's own count";
    // One area here against two in the first picture makes the counts differ, so the 2 read after
    // paging back can only be the first picture's own.
    Colour(Pressable()[0]);
    w.Tap("prevKartinka");
    EXPECT_EQ(&current(), &first);
    EXPECT_EQ(book().ujeRaskrasheno, 2);
    EXPECT_TRUE(area("area0").raskrashen);
    EXPECT_TRUE(Near(colour("area2"), area("area2").moyCvet));
    // No brush in hand after paging: the area of digit 3 ignores the tap.
    w.Tap(area("area3").gameObject().path());
    EXPECT_FALSE(area("area3").raskrashen);
}

TEST_F(ColouringBook, TheCelebrationComesOnceAtTheTargetLastsTheApplauseAndAgainAfterAClear) {
    const auto areas = Pressable();
    // The target equals the number of areas that take taps, so colouring each of them once reaches
    // it exactly, with linked parts left out.
    ASSERT_EQ(static_cast<int>(areas.size()), book().kolichestvoElementov);
    long mark = Mark();
    // Stops one short of the end, to show that the applause waits for the last area.
    for (size_t i = 0; i + 1 < areas.size(); ++i) Colour(areas[i]);
    EXPECT_EQ(Count("sound", mark, "clip", "applause"), 0);
    Colour(areas.back());
    EXPECT_EQ(Count("sound", mark, "clip", "applause"), 1);
    const long made = w.IndexOf("create", "", "pail", mark);
    ASSERT_GE(made, 0);
    const double length = book().oplodismenti->length();
    ASSERT_GT(length, 1);
    // The pieces jump about within their bounds every 0.2 s.
    GameObject* piece = w->Find("pail")->children().front().get();
    w.Advance(0.2);
    const Vec3 a = piece->transform.position();
    w.Advance(0.2);
    const Vec3 b = piece->transform.position();
    EXPECT_NE(a, b);
    EXPECT_EQ(b.z, 1);
    EXPECT_LE(std::abs(b.x), 6.5f);
    EXPECT_LE(std::abs(b.y), 4.5f);
    w.Advance(length);
    const long gone = w.IndexOf("destroy", "", "pail", made);
    ASSERT_GE(gone, 0);
    // Both times come from the trace, and objects come and go on frames, so the celebration may
    // differ from the clip's length by up to one frame.
    EXPECT_NEAR(w.trace[gone]["t"].get<double>() - w.trace[made]["t"].get<double>(), length, kFrame + 1e-6);
    EXPECT_FALSE(w->Find("pail"));

    // A press beyond the target (a linked part pressed on its own) celebrates nothing.
    mark = Mark();
    // Asks for the check again with no area pressed since the celebration: reaching the target
    // must not be celebrated twice.
    book().ProveritFinishRaskraski();
    EXPECT_EQ(Count("sound", mark, "clip", "applause"), 0);

    // Leaves a brush in hand, so that the clearing has one to put back.
    w.Tap("kist4");
    w.Tap("obnovitButton");
    EXPECT_EQ(book().ujeRaskrasheno, 0);
    EXPECT_EQ(book().tekColor, -1) << "clearing puts the brush back";
    w.Advance(0.5);
    for (const auto& name : areas) {
        EXPECT_FALSE(area(name).raskrashen) << name;
        EXPECT_TRUE(Near(colour(name), Color{1, 1, 1, 1})) << name;
        EXPECT_NEAR(label(name).GetComponent<SpriteRenderer>()->color.a, 1, 1e-4) << name;
        EXPECT_NEAR(label(name).transform.localScale.x, 1, 1e-4) << name;
    }
    EXPECT_TRUE(Near(colour("area4b"), Color{1, 1, 1, 1})) << "linked parts clear too";
    mark = Mark();
    for (const auto& name : areas) Colour(name);
    EXPECT_EQ(Count("sound", mark, "clip", "applause"), 1) << "finished again, celebrated again";
}

TEST_F(ColouringBook, TheRateWindowClosesAfterItsHideAndRatingOpensTheStoreAndShowsTheNextPicture) {
    GameObject& fon = *book().ocenitFon.get();
    GameObject& window = *book().okoshkoOcenit.get();
    // Used twice. The first closing leaves the animator in its hiding state and both objects
    // inactive, so each opening activates them and then starts the show by name.
    auto open = [&] {
        fon.SetActive(true);
        window.SetActive(true);
        window.GetComponent<Animator>()->Play("pokazat");  // what an opener does: the show from its start
        w.Advance(0.3);
    };
    open();
    w.Tap("zakritButton");
    EXPECT_EQ(window.GetComponent<Animator>()->currentState(), "skrit");
    // The hide must be seen to its end: 0.4 s after the tap the window is still active, and by 0.5
    // s it and its backdrop are gone. Switching them off sooner would cut the animation.
    w.Advance(0.4);
    EXPECT_TRUE(window.activeSelf());
    w.Advance(0.1);
    EXPECT_FALSE(window.activeSelf());
    EXPECT_FALSE(fon.activeSelf());
    EXPECT_EQ(w->preferences().GetInt("UjeOcenili", 0), 0) << "closing is not rating";

    open();
    const long mark = Mark();
    w.Tap("ocenitButton");
    // The store is behind the arithmetic gate, which opens over the window.
    ParentControl* gate = ParentControl::instance.get();
    ASSERT_TRUE(gate && gate->otkrit());
    // Time alone must not open the store; the address may appear only after the gate has been
    // answered.
    w.Advance(0.8);
    EXPECT_TRUE(w.Events("url").empty());
    // The right button is read from the gate, not fixed here, and it is held for just over a
    // second rather than tapped.
    w.Hold("massivKnopok" + std::to_string(gate->pravilnayaKnopka), 1.05);
    w.Advance(1.2 + 0.5);
    const auto urls = w.Events("url");
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0]["url"], "https://play.google.com/store/apps/details?id=" + w->system().packageId());
    // The store has been opened but the window has yet to finish hiding, which takes the further
    // 0.5 s below.
    EXPECT_TRUE(window.activeSelf());
    w.Advance(0.5);
    EXPECT_FALSE(window.activeSelf());
    EXPECT_FALSE(fon.activeSelf());
    EXPECT_EQ(w->preferences().GetInt("UjeOcenili", 0), 1);
    EXPECT_EQ(book().tekKartinka, 1) << "the next picture is shown";
    // The stored rating must also show up in the trace as an event later than the tap.
    EXPECT_GE(w.IndexOf("pref", "", "", mark), 0);
}

}  // namespace
}  // namespace zentik::testing
