// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Sprites in the world: where the quad's corners land under 3D rotation, mirroring and a
// parent's transform; what the software renderer makes of it; sorting; tint; runtime pictures.
#include "platform/core/Trace.hpp"
#include "platform/render/Drawing.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "tests/render/RenderFixture.hpp"

namespace zentik::testing {
namespace {

// Tests sprites both as numbers and as pixels: some tests read corners, box sizes or sort order
// directly, others render off-screen and sample single points. The two case tables feed the TEST_P
// bodies, and the remaining sprite tests borrow the same fixture for its world, camera and asset
// folder. Tests with a 200 × 100 picture share one scale: the world's origin lands on pixel (100,
// 50), a unit is 10 px, and blue shows where nothing was drawn.
struct CornerCase {
    const char* name;
    Vec3 euler;
    Vec3 scale;
    Vec2 expected[4];  // top-left, top-right, bottom-right, bottom-left of the art, in world units
};
// GoogleTest finds this overload by argument type and prints the name in failures, instead of the
// struct's raw bytes.
void PrintTo(const CornerCase& c, std::ostream* os) { *os << c.name; }

class SpriteCorners : public RenderTest, public ::testing::WithParamInterface<CornerCase> {};

// A 2 × 1 quad on a child of a parent at (1, 2) scaled by 2: the art's top-left corner is
// (-1, 0.5) in the child's units.
TEST_P(SpriteCorners, FollowTheTransformIn3D) {
    const CornerCase& c = GetParam();
    GameObject& parent = w->CreateObject("parent");
    parent.transform.localPosition = {1, 2, 0};
    parent.transform.localScale = {2, 2, 1};
    GameObject& child = w->CreateObject("child", &parent);
    // The child stays at the parent's origin, so its centre is (1, 2) in the world in every case
    // and only turn and scale move the corners.
    child.transform.SetLocalEulerAngles(c.euler);
    child.transform.localScale = c.scale;
    auto* sprite = child.AddComponent<SpriteRenderer>();
    sprite->size = {2, 1};

    DrawList list;
    // Asks the sprite alone for its items, so neither the camera nor sorting has a part in the
    // result.
    sprite->CollectDrawItems(list);
    ASSERT_EQ(list.items().size(), 1u);
    const auto& v = list.items()[0].vertices;
    ASSERT_EQ(v.size(), 4u);
    const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(v[i].position.x, c.expected[i].x, 1e-4) << "corner " << i;
        EXPECT_NEAR(v[i].position.y, c.expected[i].y, 1e-4) << "corner " << i;
        // The uv order is the same in every case: a mirrored sprite moves its corner positions and
        // leaves each corner tied to its own point of the art.
        EXPECT_EQ(v[i].uv, uv[i]) << "corner " << i;
    }
}

// Scale comes first, then the turn, then the parent. For z90_mirroredX the top-left (-1, 0.5) is
// mirrored to (1, 0.5), turned to (-0.5, 1), doubled to (-1, 2) and moved by (1, 2) to (0, 4). For
// y60 the half width of 2 shrinks by cos 60° to 1, giving x from 0 to 2.
INSTANTIATE_TEST_SUITE_P(
    Rotations, SpriteCorners,
    ::testing::Values(CornerCase{"plain", {0, 0, 0}, {1, 1, 1}, {{-1, 3}, {3, 3}, {3, 1}, {-1, 1}}},
                      // Seen from the camera a turn about y narrows the quad; at 180° it is mirrored.
                      CornerCase{"y60", {0, 60, 0}, {1, 1, 1}, {{0, 3}, {2, 3}, {2, 1}, {0, 1}}},
                      CornerCase{"y180", {0, 180, 0}, {1, 1, 1}, {{3, 3}, {-1, 3}, {-1, 1}, {3, 1}}},
                      CornerCase{"x60", {60, 0, 0}, {1, 1, 1}, {{-1, 2.5f}, {3, 2.5f}, {3, 1.5f}, {-1, 1.5f}}},
                      CornerCase{"z90_mirroredX", {0, 0, 90}, {-1, 1, 1}, {{0, 4}, {0, 0}, {2, 0}, {2, 4}}},
                      CornerCase{"y180_mirroredX", {0, 180, 0}, {-1, 1, 1}, {{-1, 3}, {3, 3}, {3, 1}, {-1, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct MirrorCase {
    const char* name;
    Vec3 euler;
    Vec3 scale;
    bool redOnLeft;
};
void PrintTo(const MirrorCase& c, std::ostream* os) { *os << c.name; }

// Serves both the TEST_P below and several TEST_F tests; the latter have no parameter, so they
// must not call GetParam().
class SpriteMirror : public RenderTest, public ::testing::WithParamInterface<MirrorCase> {};

// Drawn by the software renderer: which half of the art ends up on the left of the screen.
TEST_P(SpriteMirror, ShowsOnScreen) {
    const MirrorCase& c = GetParam();
    WriteAsset("art/halves.svg", kHalvesSvg);
    GameObject& o = w->CreateObject("halves");
    o.transform.SetLocalEulerAngles(c.euler);
    o.transform.localScale = c.scale;
    auto* sprite = o.AddComponent<SpriteRenderer>();
    sprite->sprite = "art/halves.svg";
    sprite->size = {4, 0};  // 4 × 2 units from the art's aspect: 40 × 20 px at 10 px a unit

    OffscreenRenderer r(200, 100);
    ASSERT_TRUE(r.ok());
    r.Render(*w);
    const Rgb red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255};
    // The quad covers x 80 to 120 with the colour seam at 100, so each sample sits in the middle
    // of its half, away from blended edges.
    const Rgb left = ToRgb(r.PixelAt(90, 50)), right = ToRgb(r.PixelAt(110, 50));
    EXPECT_EQ(left, c.redOnLeft ? red : green);
    EXPECT_EQ(right, c.redOnLeft ? green : red);
    // 70 is 10 px beyond the left edge at 80; the check below samples 5 px above the top edge at
    // 40.
    EXPECT_EQ(ToRgb(r.PixelAt(70, 50)), blue) << "the quad is 40 px wide";
    EXPECT_EQ(ToRgb(r.PixelAt(100, 35)), blue) << "and 20 px high";
}

// A half turn about y and a negative x scale each swap the halves, and together they cancel. A
// half turn about x flips only top and bottom, which this art does not show, so red stays on the
// left.
INSTANTIATE_TEST_SUITE_P(Art, SpriteMirror,
                         ::testing::Values(MirrorCase{"plain", {0, 0, 0}, {1, 1, 1}, true},
                                           MirrorCase{"negativeScaleX", {0, 0, 0}, {-1, 1, 1}, false},
                                           MirrorCase{"turnedAboutY", {0, 180, 0}, {1, 1, 1}, false},
                                           MirrorCase{"turnedAndMirrored", {0, 180, 0}, {-1, 1, 1}, true},
                                           MirrorCase{"upsideDownAboutX", {180, 0, 0}, {1, 1, 1}, true},
                                           MirrorCase{"halfTurnAboutZ", {0, 0, 180}, {1, 1, 1}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpriteMirror, BoundsAndDefaultSizeFollowTheArt) {
    WriteAsset("art/halves.svg", kHalvesSvg);
    GameObject& o = w->CreateObject("halves");
    o.transform.localPosition = {1, 1, 0};
    o.transform.SetLocalEulerAngles({0, 0, 90});
    auto* sprite = o.AddComponent<SpriteRenderer>();
    sprite->sprite = "art/halves.svg";
    EXPECT_EQ(sprite->boxSize(), Vec2(2, 1)) << "1 unit high, the art's aspect";
    // A zero side is derived from the other through the art's 2:1 aspect: height 3 gives width 6.
    sprite->size = {0, 3};
    EXPECT_EQ(sprite->boxSize(), Vec2(6, 3));
    // Around the centre (1, 1) that is x 1 ± 1.5 and y 1 ± 3.
    const Bounds b = sprite->bounds();  // turned a quarter: 3 wide, 6 high
    EXPECT_NEAR(b.min.x, -0.5f, 1e-4);
    EXPECT_NEAR(b.max.x, 2.5f, 1e-4);
    EXPECT_NEAR(b.min.y, -2.0f, 1e-4);
    EXPECT_NEAR(b.max.y, 4.0f, 1e-4);
}

// One draw list kept from frame to frame, as the renderer keeps its own: what it collects follows
// every change of the tree (sprites are told apart by their sorting order).
TEST_F(RenderTest, TheDrawListKeptAcrossFramesFollowsTheTree) {
    DrawList list;
    auto drawn = [&] {
        CollectDrawList(*w, list);
        std::vector<int> orders;
        for (const DrawItem& item : list.items()) orders.push_back(item.sortingOrder);
        return orders;
    };
    auto sprite = [&](GameObject& o, int order) {
        auto* s = o.AddComponent<SpriteRenderer>();
        s->size = {1, 1};
        s->sortingOrder = order;
        return s;
    };
    GameObject& a = w->CreateObject("a");
    SpriteRenderer* sa = sprite(a, 1);
    GameObject& b = w->CreateObject("b", &a);
    SpriteRenderer* sb = sprite(b, 2);
    EXPECT_EQ(drawn(), (std::vector<int>{1, 2}));
    sb->SetEnabled(false);
    EXPECT_EQ(drawn(), (std::vector<int>{1}));
    sb->SetEnabled(true);
    a.SetActive(false);
    EXPECT_EQ(drawn(), (std::vector<int>{}));
    a.SetActive(true);
    EXPECT_EQ(drawn(), (std::vector<int>{1, 2}));
    w->Destroy(b);
    EXPECT_EQ(drawn(), (std::vector<int>{1})) << "an object whose destruction is due is not drawn";
    w.Frame();
    EXPECT_EQ(drawn(), (std::vector<int>{1}));
    GameObject& c = w->CreateObject("c");
    sprite(c, 3);
    EXPECT_EQ(drawn(), (std::vector<int>{1, 3}));
    sprite(c, 4);
    EXPECT_EQ(drawn(), (std::vector<int>{1, 3, 4}));
    GameObject& hidden = w->CreateObject("hidden");
    hidden.SetActive(false);
    c.SetParent(&hidden);
    EXPECT_EQ(drawn(), (std::vector<int>{1}));
    w->Destroy(*sa);
    w.Frame();
    EXPECT_EQ(drawn(), (std::vector<int>{}));
    // A new scene: the old objects go at once, the new ones are drawn.
    w->DestroySceneObjects();
    GameObject& d = w->CreateObject("d");
    sprite(d, 5);
    EXPECT_EQ(drawn(), (std::vector<int>{5}));
}

// Items made without Fresh (a drawable of tomorrow) still go to the spares at each Clear: the
// spares must stay one frame's, not grow frame after frame.
TEST(DrawListSpares, NeverMoreThanOneFramesItems) {
    DrawList list;
    for (int frame = 0; frame < 100; ++frame) {
        list.Clear();
        list.Add(list.Fresh());
        for (int i = 0; i < 3; ++i) list.Add(DrawItem{});
    }
    list.Clear();
    EXPECT_EQ(list.spares(), 4u);
}

// The texture field serves as a label here, since nothing is drawn. "ui" comes last despite order
// -5 because layer is compared first, and "front" follows "near" despite depth 9 because order is
// compared before depth. The two ties must keep their adding order, which needs a stable sort.
TEST(DrawListSort, LayerThenOrderThenFarFirstThenAddingOrder) {
    DrawList list;
    auto add = [&](const char* id, int layer, int order, float depth) {
        DrawItem item;
        item.layer = layer;
        item.sortingOrder = order;
        item.depth = depth;
        item.texture = id;
        list.Add(item);
    };
    add("ui", 1, -5, 0);
    add("near", 0, 0, -1);
    add("far", 0, 0, 3);
    add("front", 0, 2, 9);
    add("tieA", 0, 0, 0);
    add("tieB", 0, 0, 0);
    SortDrawList(list);
    std::vector<std::string> order;
    for (auto& i : list.items()) order.push_back(i.texture);
    EXPECT_EQ(order, (std::vector<std::string>{"far", "tieA", "tieB", "near", "front", "ui"}));
}

TEST_F(SpriteMirror, TintAndAlphaBlendExactly) {
    WriteAsset("art/halves.svg", kHalvesSvg);
    GameObject& tinted = w->CreateObject("tinted");
    tinted.transform.localPosition = {-5, 0, 0};
    auto* art = tinted.AddComponent<SpriteRenderer>();
    art->sprite = "art/halves.svg";
    art->size = {4, 2};
    art->color = {0.5f, 0.5f, 0.5f, 1};
    GameObject& glass = w->CreateObject("glass");
    glass.transform.localPosition = {5, 0, 0};
    auto* plain = glass.AddComponent<SpriteRenderer>();  // no sprite: a plain quad
    plain->size = {2, 2};
    plain->color = {1, 0, 0, 0.5f};

    OffscreenRenderer r(200, 100);
    r.Render(*w);
    // The art is centred on x = 50 and covers 30 to 70, so 40 and 60 are the middles of its red
    // and green halves.
    EXPECT_TRUE(Near(ToRgb(r.PixelAt(40, 50)), {128, 0, 0})) << "red art at half brightness";
    EXPECT_TRUE(Near(ToRgb(r.PixelAt(60, 50)), {0, 128, 0}));
    // Half of red's 255 plus half of the background's blue 255 gives about 127.5 in each channel;
    // the tolerance of 2 in Near absorbs the rounding.
    EXPECT_TRUE(Near(ToRgb(r.PixelAt(150, 50)), {128, 0, 127})) << "half red over the blue background";
}

// All three quads cover the sampled centre pixel, so its colour tells which was drawn last. The
// green one is added first and lies farthest away, so neither adding order nor depth could put it
// on top.
TEST_F(SpriteMirror, SortingOrderBeatsDepth) {
    auto quad = [&](const char* name, Color c, float z, int order) {
        GameObject& o = w->CreateObject(name);
        o.transform.localPosition = {0, 0, z};
        auto* s = o.AddComponent<SpriteRenderer>();
        s->size = {2, 2};
        s->color = c;
        s->sortingOrder = order;
    };
    quad("raised", {0, 1, 0, 1}, 5, 1);  // far away but in a higher order
    quad("near", {1, 0, 0, 1}, -5, 0);
    quad("nearest", {1, 1, 1, 1}, -6, 0);  // drawn over "near", under "raised"
    OffscreenRenderer r(200, 100);
    r.Render(*w);
    EXPECT_EQ(ToRgb(r.PixelAt(100, 50)), (Rgb{0, 255, 0}));
    // With the higher order gone, depth decides between the two left in order 0: z = -6 is closer
    // to the camera at z = -10 than -5 is.
    w->Find("raised")->SetActive(false);
    r.Render(*w);
    EXPECT_EQ(ToRgb(r.PixelAt(100, 50)), (Rgb{255, 255, 255}));
}

TEST_F(SpriteMirror, RuntimePngPictureDrawsUnderItsKey) {
    const std::string bytes = YellowPng();
    ASSERT_FALSE(bytes.empty());

    ASSERT_TRUE(Textures::FromPng("photo", bytes));
    EXPECT_FALSE(Textures::FromPng("photo", "not a png")) << "bad bytes keep the picture";
    EXPECT_EQ(Textures::NaturalSize("mem:photo").width, 8);
    GameObject& o = w->CreateObject("photo");
    auto* s = o.AddComponent<SpriteRenderer>();
    s->sprite = "photo";
    EXPECT_EQ(s->boxSize(), Vec2(2, 1));
    OffscreenRenderer r(200, 100);
    r.Render(*w);
    EXPECT_EQ(ToRgb(r.PixelAt(100, 50)), (Rgb{255, 255, 0}));
    Textures::Remove("photo");
    EXPECT_FALSE(Textures::Has("photo"));
}

// A PNG's header as a file would begin: signature, the IHDR chunk's length and type, the size.
std::string PngHeader(uint32_t width, uint32_t height, const char* type = "IHDR") {
    std::string out("\x89PNG\r\n\x1a\n\0\0\0\x0d", 12);
    out += type;
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
    return out + std::string("\x08\x02\0\0\0\0\0\0\0", 9);  // the rest of IHDR, a CRC
}

TEST(RuntimePictures, AreMeasuredFromTheirHeaderAndRefusedWhenTooLarge) {
    struct Case {
        const char* what;
        std::string bytes;
        std::optional<TextureSize> size;
    };
    const std::vector<Case> cases = {
        {"an icon", PngHeader(4, 3), TextureSize{4, 3}},
        {"a bomb", PngHeader(20000, 20000), TextureSize{20000, 20000}},
        {"no pixels", PngHeader(0, 5), std::nullopt},
        {"beyond what PNG allows", PngHeader(0x80000000u, 1), std::nullopt},
        {"cut off in the header", PngHeader(4, 3).substr(0, 20), std::nullopt},
        {"another chunk first", PngHeader(4, 3, "IDAT"), std::nullopt},
        {"no PNG", "GIF89a" + std::string(30, '\0'), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<TextureSize> size = Textures::PngSize(c.bytes);
        ASSERT_EQ(size.has_value(), c.size.has_value());
        if (size) {
            EXPECT_EQ(std::pair(size->width, size->height), std::pair(c.size->width, c.size->height));
        }
    }
    // Over the side limit, either way: refused before decoding, nothing registered.
    TestWorld w;
    for (const auto& [width, height] : {std::pair(Textures::kMaxRuntimeSide + 1, 1), std::pair(1, 20000)}) {
        const std::string bytes =
            PngHeader(static_cast<uint32_t>(width), static_cast<uint32_t>(height)) + std::string(100, '\0');
        EXPECT_FALSE(Textures::FromPng("large", bytes));
        EXPECT_FALSE(Textures::FromPngBehind("large", bytes, ""));
        EXPECT_FALSE(Textures::Has("large"));
        EXPECT_NE(w.Events("log").back()["text"].get<std::string>().find("a side"), std::string::npos);
    }
}

// A picture from outside is decoded on another thread; a screenshot waits for it, and one whose
// pixels do not decode shows its stand-in for good.
TEST_F(SpriteMirror, ARuntimePictureDecodedBehindIsDrawnOnceReadyOrElseItsStandIn) {
    const std::string bytes = YellowPng();
    ASSERT_FALSE(bytes.empty());
    Trace::Capture([this](const nlohmann::ordered_json& line) { w.trace.push_back(line); });  // ours again
    WriteAsset("art/halves.svg", kHalvesSvg);

    std::string broken = bytes;  // a sound header, its pixels damaged
    const size_t idat = broken.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    for (size_t i = idat + 4; i < idat + 12; ++i) broken[i] = static_cast<char>(~broken[i]);

    ASSERT_TRUE(Textures::FromPngBehind("behind", bytes, "art/halves.svg"));
    ASSERT_TRUE(Textures::FromPngBehind("broken", broken, "art/halves.svg"));
    EXPECT_TRUE(Textures::Has("behind") && Textures::Has("broken"));
    OffscreenRenderer r(200, 100);
    for (const char* key : {"behind", "broken"}) {
        GameObject& o = w->CreateObject(key);
        auto* s = o.AddComponent<SpriteRenderer>();
        s->sprite = key;
        s->size = {4, 2};
        r.Render(*w);
        EXPECT_EQ(ToRgb(r.PixelAt(90, 50)), (key == std::string("behind") ? Rgb{255, 255, 0} : Rgb{255, 0, 0})) << key;
        o.SetActive(false);
    }
    // An art file is measured too (a scratch asset root is anyone's), with room for a background.
    WriteAsset("art/huge.png", PngHeader(20000, 20000) + std::string(64, '\0'));
    GameObject& huge = w->CreateObject("huge");
    huge.AddComponent<SpriteRenderer>()->sprite = "art/huge.png";
    r.Render(*w);
    EXPECT_EQ(LogLinesMentioning("20000 x 20000 pixels, more than 4096 a side"), 1);
    huge.SetActive(false);
    EXPECT_EQ(Textures::NaturalSize("mem:behind").width, 8);
    EXPECT_EQ(Textures::NaturalSize("mem:broken").width, 200) << "the stand-in's";
    EXPECT_EQ(LogLinesMentioning("cannot decode the picture 'broken'"), 1);
    Textures::Remove("behind");
    Textures::Remove("broken");
}

}  // namespace
}  // namespace zentik::testing

namespace zentik::testing {
namespace {

// The off-screen renderer draws in bands on several threads: the seams must not show. Sprites
// cross the band edges upright, scaled, turned, mirrored, tinted and sheared by a 3D turn.
TEST_F(SpriteMirror, BandsDrawTheSameAsOneWhole) {
    // Matches the size of both renderers below.
    w->screen() = {300, 240};
    WriteAsset("art/halves.svg", kHalvesSvg);
    struct Pose {
        Vec3 at, euler, scale;
        Color tint;
    };
    const Pose poses[] = {{{-4, 2.4f, 0}, {0, 0, 0}, {1, 1, 1}, {1, 1, 1, 1}},
                          {{-1, 0, 0}, {0, 0, 30}, {1, 1, 1}, {1, 1, 1, 1}},
                          {{2, -2.5f, 0}, {0, 0, 0}, {-1.3f, 1.3f, 1}, {1, 0.5f, 0.5f, 0.7f}},
                          {{4, 1, 0}, {40, 50, 10}, {1, 1, 1}, {1, 1, 1, 1}},
                          {{-3, -2, 1}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0, 0.5f}}};
    for (const Pose& p : poses) {
        GameObject& o = w->CreateObject("sprite");
        o.transform.localPosition = p.at;
        o.transform.SetLocalEulerAngles(p.euler);
        o.transform.localScale = p.scale;
        auto* s = o.AddComponent<SpriteRenderer>();
        // Alpha also picks the picture: the pose at 0.7 keeps the art and blends it, while the one
        // at 0.5 takes the other branch.
        s->sprite = p.tint.a < 0.6f ? "" : "art/halves.svg";
        s->size = {3, 0};
        s->color = p.tint;
    }
    // The last argument is the number of bands: one renderer draws the frame in a single piece as
    // the reference, the other splits it in five.
    OffscreenRenderer whole(300, 240, 1), banded(300, 240, 5);
    // Twice: the second frame draws the steady sprites from rasters of their exact size.
    for (int frame = 0; frame < 2; ++frame) {
        // No time passes between the two calls, so both draw the same state of the world.
        whole.Render(*w);
        banded.Render(*w);
        // Counting the mismatches gives one failure a frame instead of up to 72,000, one for each
        // pixel.
        int differing = 0;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 300; ++x) differing += !(ToRgb(whole.PixelAt(x, y)) == ToRgb(banded.PixelAt(x, y)));
        EXPECT_EQ(differing, 0) << "frame " << frame;
    }
    // Without this the comparison would prove nothing if the second renderer had also drawn in one
    // piece.
    EXPECT_EQ(banded.stats().bands, 5);
}

// A wing beating about its hinge: the same picture, mirrored, drawn each frame narrower than its
// raster. Its edges and the line between its halves are sampled smoothly, not fringed by the
// nearest pixel: somewhere along a row the red and the green half blend.
TEST_F(SpriteMirror, AMirroredPictureSquashedByATurnIsSampledSmoothly) {
    WriteAsset("art/halves.svg", kHalvesSvg);
    GameObject& o = w->CreateObject("wing");
    o.transform.localScale = {-1, 1, 1};
    auto* sprite = o.AddComponent<SpriteRenderer>();
    sprite->sprite = "art/halves.svg";
    sprite->size = {8, 0};  // 80 × 40 px at 10 px a unit
    OffscreenRenderer r(200, 100);
    ASSERT_TRUE(r.ok());
    r.Render(*w);
    o.transform.SetLocalEulerAngles({0, 70, 0});  // about 27 px wide
    r.Render(*w);
    int blended = 0;
    for (int x = 80; x < 120; ++x) {
        const Rgb p = ToRgb(r.PixelAt(x, 50));
        if (p.r > 40 && p.g > 40) ++blended;
    }
    EXPECT_GT(blended, 0) << "the halves meet in a blend, not a hard step";
}

}  // namespace
}  // namespace zentik::testing
