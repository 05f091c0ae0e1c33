// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Rich text: the tags, and finding the link under a point.
#include "platform/core/Registry.hpp"
#include "platform/render/Text.hpp"
#include "platform/render/TextLayout.hpp"
#include "tests/render/RenderFixture.hpp"

namespace zentik::testing {

// Stands in for a game's link handler: a click reaches it by the method name "Open", and it keeps
// each link id in the order received, so a test can tell which links opened and how many times.
class LinkCatcher : public Component {
    ZENTIK_COMPONENT(LinkCatcher, Component)
public:
    std::vector<std::string> links;
    void Open(std::string id) { links.push_back(std::move(id)); }
};
// The fixture's TextBinding names this method by the string "Open", so the name registered here
// and the one given there must stay the same.
ZENTIK_REGISTER(LinkCatcher) { t.method("Open", &LinkCatcher::Open); }

namespace {

const Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1};
// Each channel is a byte over 255, so 0x80 is about 0.502, not one half.
const Color kSemi{0x11 / 255.0f, 0x22 / 255.0f, 0x33 / 255.0f, 0x80 / 255.0f};

// A case is the markup and the spans expected from it, in reading order. A span holds its text,
// its colour (nullopt when no colour tag is in force) and its link id (empty outside a link).
struct ParseCase {
    const char* name;
    const char* text;
    std::vector<TextSpan> spans;
};
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class RichTextParse : public ::testing::TestWithParam<ParseCase> {};

// The whole list is compared, so how the text is split matters too: "a</color>b</link>c" must come
// back as one span "abc", not three with equal attributes.
TEST_P(RichTextParse, Spans) { EXPECT_EQ(ParseRichText(GetParam().text), GetParam().spans); }

// Colours nest, so closing blue inside red returns to red. Colour and link end independently: in
// "colourAcrossLinkEnd" the "c" has lost its red but still belongs to link x. A tag with an
// unknown colour name stays as text and opens nothing, so the </color> after it is a stray one and
// is dropped.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextParse,
    ::testing::Values(
        ParseCase{"plain", "Five ducks", {{"Five ducks", std::nullopt, ""}}},
        ParseCase{"hexColour",
                  "a <#112233>b</color> c",
                  {{"a ", std::nullopt, ""}, {"b", Color{kSemi.r, kSemi.g, kSemi.b, 1}, ""}, {" c", std::nullopt, ""}}},
        ParseCase{"hexWithAlpha", "<#11223380>b</color>", {{"b", kSemi, ""}}},
        ParseCase{"namedColour", "<color=red>R</color><color=\"blue\">B</color>", {{"R", kRed, ""}, {"B", kBlue, ""}}},
        ParseCase{"nested",
                  "<color=red>a<color=blue>b</color>c</color>d",
                  {{"a", kRed, ""}, {"b", kBlue, ""}, {"c", kRed, ""}, {"d", std::nullopt, ""}}},
        ParseCase{"unclosedRunsToTheEnd", "x<color=red>y z", {{"x", std::nullopt, ""}, {"y z", kRed, ""}}},
        ParseCase{"strayCloseIsDropped", "a</color>b</link>c", {{"abc", std::nullopt, ""}}},
        ParseCase{"linkSpanningColours",
                  "<link=\"go\"><color=red>G</color><color=blue>O</color></link>!",
                  {{"G", kRed, "go"}, {"O", kBlue, "go"}, {"!", std::nullopt, ""}}},
        ParseCase{"colourAcrossLinkEnd",
                  "<color=red>a<link=x>b</color>c</link>",
                  {{"a", kRed, ""}, {"b", kRed, "x"}, {"c", std::nullopt, "x"}}},
        ParseCase{
            "unknownTagsStayText", "1 < 2, <b>bold</b>, <#zz>", {{"1 < 2, <b>bold</b>, <#zz>", std::nullopt, ""}}},
        ParseCase{"unknownColourNameStaysText", "<color=sparkly>x</color>", {{"<color=sparkly>x", std::nullopt, ""}}},
        ParseCase{"cyrillic", "<color=red>Три</color> ведмеді", {{"Три", kRed, ""}, {" ведмеді", std::nullopt, ""}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A left-aligned rich text, 1200 x 400 in the middle of a 1920 x 1080 screen, so it covers
// 360..1560 x 340..740. Its link clicks are bound to a catcher on a separate object.
class Links : public RenderTest {
protected:
    Links() {
        w->screen() = {1920, 1080};
        GameObject& canvas = MakeCanvas();
        GameObject& o = MakeElement(canvas, "rich", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {1200, 400});
        rich = o.AddComponent<RichText>();
        rich->fontSize = 60;
        rich->alignment = TextAlign::Left;
        catcher = w->CreateObject("gm").AddComponent<LinkCatcher>();
        rich->onLinkClick = {TextBinding{{catcher->gameObject().ref(), "Open", {}}}};
    }
    // The screen point at the middle of the n-th piece that belongs to `link`.
    Vec2 PieceCentre(const std::string& link, size_t nth = 0) {
        Text::Placed p;
        EXPECT_TRUE(rich->Place(p));
        // The count goes down only on pieces of the wanted link, because && skips nth-- for the
        // others. With nth = 1 the first match is passed over and the second is returned.
        for (const TextPiece& piece : p.block->pieces)
            if (piece.link == link && nth-- == 0) {
                const float u = p.unitsPerPixel;
                // Pieces are measured in pixels with y growing downwards, while the frame's y
                // grows upwards: hence the factor u and the minus sign on y.
                return p.frame.ToScreen(
                    {p.origin.x + (piece.x + piece.width / 2) * u, p.origin.y - (piece.y + piece.height / 2) * u});
            }
        // This does not stop the test: the caller carries on with a default point, so checks after
        // it may fail as well.
        ADD_FAILURE() << "no piece of link '" << link << "'";
        return {};
    }
    RichText* rich;
    LinkCatcher* catcher;
};

TEST_F(Links, LinkAtFindsTheLinkUnderAPoint) {
    // The "cow" link changes colour halfway and so is laid out as two pieces, which PieceCentre
    // tells apart by index 0 and 1.
    rich->text = "Tap <link=\"bee\">the bee</link> or <link=\"cow\"><color=red>the</color> cow</link>.";
    const Vec2 bee = PieceCentre("bee"), cowRed = PieceCentre("cow", 0), cowPlain = PieceCentre("cow", 1);
    EXPECT_EQ(rich->LinkAt(bee), "bee");
    EXPECT_EQ(rich->LinkAt(cowRed), "cow");
    EXPECT_EQ(rich->LinkAt(cowPlain), "cow") << "one link over two colours";
    EXPECT_EQ(rich->LinkAt(PieceCentre("")), "") << "plain words";
    EXPECT_EQ(rich->LinkAt({bee.x, bee.y + 100}), "") << "below the line";
    EXPECT_LT(bee.x, cowRed.x);
    EXPECT_LT(cowRed.x, cowPlain.x);

    Tap(cowPlain);
    // The point (10, 10) lies outside the text's rectangle, so this tap must add nothing to the
    // one recorded before it.
    Tap({10, 10});
    EXPECT_EQ(catcher->links, (std::vector<std::string>{"cow"}));
}

TEST_F(Links, WrappedLinesKeepTheirLinks) {
    rich->alignment = TextAlign::Center;
    rich->text = "one two three four five six seven eight nine ten <link=\"end\">eleven twelve</link>";
    Text::Placed p;
    ASSERT_TRUE(rich->Place(p));
    float lastY = 0;
    for (const TextPiece& piece : p.block->pieces) {
        // Piece widths are in pixels and the rectangle's 1200 in canvas units, so the limit is
        // divided by unitsPerPixel; the half pixel allows for rounding.
        EXPECT_LE(piece.width, 1200 / p.unitsPerPixel + 0.5f) << piece.text;
        lastY = std::max(lastY, piece.y);
    }
    EXPECT_GT(lastY, 0) << "the text wraps onto more lines";
    EXPECT_EQ(rich->LinkAt(PieceCentre("end")), "end");
    EXPECT_LT(p.block->height * p.unitsPerPixel, 400.0f);
}

TEST_F(Links, TextIsDrawnAtTheScreensPixelSizeInItsColours) {
    w->screen() = {960, 540};  // half the reference: 60 canvas px are 30 screen px
    // Three runs give three draw items: the red word, " and " in the component's colour, and the
    // green word.
    rich->text = "<color=red>Ґава</color> and <#00FF0080>Їжак</color>";
    rich->color = {0, 0, 0, 0.5f};
    DrawList list;
    rich->CollectDrawItems(list);
    ASSERT_EQ(list.items().size(), 3u);
    for (auto& item : list.items()) {
        EXPECT_EQ(item.layer, 1);
        EXPECT_EQ(item.fontPx, 30);
    }
    EXPECT_EQ(list.items()[0].text, "Ґава");
    EXPECT_EQ(list.items()[0].vertices[0].color, (Color{1, 0, 0, 0.5f})) << "the component's alpha fades tags too";
    // The tag's alpha is multiplied by the component's: 128/255 x 0.5 is about 0.251.
    EXPECT_NEAR(list.items()[2].vertices[0].color.a, 0.5f * 128 / 255, 1e-4);

    // And the software renderer draws the glyphs: red pixels appear where the first word is.
    OffscreenRenderer r(960, 540);
    r.Render(*w);
    int reddish = 0;
    // Corners 0 and 2 are the quad's top left and bottom right, so the loops visit just the first
    // word's pixels.
    const auto& v = list.items()[0].vertices;
    for (int y = static_cast<int>(v[0].position.y); y < static_cast<int>(v[2].position.y); ++y)
        for (int x = static_cast<int>(v[0].position.x); x < static_cast<int>(v[2].position.x); ++x) {
            const Color c = r.PixelAt(x, y);
            // The background has no red and a fully covered pixel gets about 0.5, so 0.3 counts
            // the letters' bodies and leaves out their faintest edges.
            reddish += c.r > 0.3f;  // half-transparent red over the blue background
        }
    EXPECT_GT(reddish, 20);
}

// An outlined text is one picture per run with its ring made in: one draw, its quad grown by
// the ring, the ring's colour around the letters and the text's own colour on them.
TEST_F(RenderTest, AnOutlinedTextIsOnePictureWithItsRingAroundTheLetters) {
    w->screen() = {960, 540};  // half the reference: canvas units are half a pixel
    GameObject& canvas = MakeCanvas();
    GameObject& o = MakeElement(canvas, "digit", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 400});
    auto* text = o.AddComponent<Text>();
    text->text = "2";
    text->fontSize = 300;
    text->color = {1, 1, 0, 1};
    text->outlineColor = {1, 0, 0, 1};
    text->outlineWidth = 12;  // 6 px
    DrawList list;
    text->CollectDrawItems(list);
    ASSERT_EQ(list.items().size(), 1u);
    const DrawItem& item = list.items()[0];
    EXPECT_EQ(item.outlinePx, 6);
    EXPECT_EQ(item.outlineColor, text->outlineColor);
    // The same text without its ring gives the quad to compare with. It goes into a second list,
    // so that `item` stays valid, and the width is put back before rendering.
    text->outlineWidth = 0;
    DrawList plain;
    text->CollectDrawItems(plain);
    ASSERT_EQ(plain.items().size(), 1u);
    const auto &v = item.vertices, &u = plain.items()[0].vertices;
    EXPECT_NEAR(v[2].position.x - v[0].position.x, u[2].position.x - u[0].position.x + 2 * 6, 0.01f)
        << "the quad grows by the ring on both sides (screen pixels)";
    text->outlineWidth = 12;

    OffscreenRenderer r(960, 540);
    r.Render(*w);
    int yellow = 0, red = 0, mixed = 0;
    for (int y = 0; y < 540; ++y)
        for (int x = 0; x < 960; ++x) {
            const Rgb c = ToRgb(r.PixelAt(x, y));
            yellow += c == Rgb{255, 255, 0};
            red += c == Rgb{255, 0, 0};
            // Yellow and red have no blue while the background is full blue, so a pixel below 250
            // has been touched by the text. If it is neither pure colour, it is a soft edge, and
            // these must be fewer than the solid pixels of the 6 px ring.
            mixed += c.b < 250 && !(c == Rgb{255, 255, 0}) && !(c == Rgb{255, 0, 0});
        }
    EXPECT_GT(yellow, 2000) << "the letter's own colour";
    EXPECT_GT(red, 1000) << "the ring";
    EXPECT_LT(mixed, red) << "only the soft edges are in between";
}

}  // namespace
}  // namespace zentik::testing
