// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Texts that must stay inside their box: wrapped, then set smaller, then broken and cut.
#include <set>

#include "platform/render/Fonts.hpp"
#include "platform/render/Text.hpp"
#include "platform/render/TextLayout.hpp"
#include "tests/render/RenderFixture.hpp"

namespace zentik::testing {
namespace {

enum class Expect {
    FullSize,  // laid out at maxPx
    Smaller,   // at the largest size below maxPx that fits, above minPx, nothing cut
    Smallest,  // at minPx, every letter shown (long words broken)
    Cut,       // at minPx, lines left out, the last shown ending in "…"
    Nothing,   // the box is lower than one line
};

struct FitCase {
    const char* name;
    std::string text;
    int maxPx, minPx;
    // The box, in pixels; a negative side is that many lines (height) or that text's width at
    // maxPx (width, `widthOf`), so the cases follow the font.
    float width, height;
    const char* widthOf;
    Expect expect;
    int lines;  // expected number of lines, 0: any
};
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

const std::string kSentence =
    "The frog catches dragonflies by the pond, the cow moos in the meadow and the bees fly home";

float LinesHigh(int n, int px) {
    const fonts::Metrics m = fonts::GetMetrics(px, false);
    return static_cast<float>((n - 1) * m.lineSkip + m.height) + 1;
}

int LineCount(const TextBlock& b) {
    std::set<float> ys;
    for (const TextPiece& p : b.pieces) ys.insert(p.y);
    return static_cast<int>(ys.size());
}

std::string Joined(const TextBlock& b) {
    std::string s;
    for (const TextPiece& p : b.pieces) s += p.text;
    return s;
}

bool Fits(const TextBlock& b, float width, float height) {
    return b.width <= width + 0.5f && b.height <= height + 0.5f;
}

class FitText_ : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitText_, StaysInItsBox) {
    const FitCase& c = GetParam();
    const float width = c.widthOf ? static_cast<float>(fonts::Width(c.widthOf, c.maxPx, false)) * c.width : c.width;
    const float height = c.height < 0 ? LinesHigh(static_cast<int>(-c.height), c.maxPx) : c.height;
    const std::vector<TextSpan> spans{{c.text, std::nullopt, ""}};
    const TextBlock b = FitText(spans, c.maxPx, c.minPx, false, width, height, TextAlign::Center);

    EXPECT_TRUE(Fits(b, width, height)) << b.width << " x " << b.height << " in " << width << " x " << height;
    for (const TextPiece& p : b.pieces) {
        EXPECT_GE(p.x, -0.5f) << p.text;
        EXPECT_LE(p.x + p.width, width + 0.5f) << p.text;
        EXPECT_LE(p.y + p.height, height + 0.5f) << p.text;
    }
    if (c.lines) {
        EXPECT_EQ(LineCount(b), c.lines);
    }
    std::string shown = Joined(b), all;
    std::erase(shown, ' ');
    for (char ch : c.text)
        if (ch != ' ') all += ch;
    switch (c.expect) {
        case Expect::FullSize:
            EXPECT_EQ(b.px, c.maxPx);
            break;
        case Expect::Smaller:
            EXPECT_LT(b.px, c.maxPx);
            EXPECT_GT(b.px, c.minPx);
            EXPECT_FALSE(Fits(LayoutText(spans, b.px + 1, false, width, TextAlign::Center), width, height))
                << "one pixel larger would also fit";
            break;
        case Expect::Smallest:
            EXPECT_EQ(b.px, c.minPx);
            break;
        case Expect::Cut:
            EXPECT_EQ(b.px, c.minPx);
            EXPECT_TRUE(b.cut);
            ASSERT_FALSE(b.pieces.empty());
            EXPECT_TRUE(b.pieces.back().text.ends_with("\u2026")) << b.pieces.back().text;
            EXPECT_TRUE(all.starts_with(shown.substr(0, shown.size() - 3))) << shown;
            break;
        case Expect::Nothing:
            EXPECT_TRUE(b.pieces.empty());
            EXPECT_TRUE(b.cut);
            break;
    }
    if (c.expect != Expect::Cut && c.expect != Expect::Nothing) {
        EXPECT_FALSE(b.cut);
        EXPECT_EQ(shown, all) << "every letter is shown";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FitText_,
    ::testing::Values(
        FitCase{"fitsAsItIs", "Five ducks", 40, 20, 1000, 200, nullptr, Expect::FullSize, 1},
        FitCase{"wrapsBeforeShrinking", "one two three four five", 40, 20, 1.05f, -2, "one two three", Expect::FullSize,
                2},
        FitCase{"tooManyLinesShrink", kSentence, 60, 20, 700, 160, nullptr, Expect::Smaller, 0},
        FitCase{"aWordWiderThanTheBoxShrinks", "Dragonflies", 40, 10, 0.7f, 200, "Dragonflies", Expect::Smaller, 1},
        FitCase{"atTheSmallestSizeLongWordsBreakBetweenLetters", "Ой Голосатвариннашоголугу", 40, 30, 0.3f, 400,
                "Ой Голосатвариннашоголугу", Expect::Smallest, 0},
        FitCase{"whatFindsNoRoomIsCutWithAnEllipsis", kSentence, 40, 30, 300, 100, nullptr, Expect::Cut, 0},
        FitCase{"aBoxLowerThanALineShowsNothing", "Five", 40, 30, 300, 5, nullptr, Expect::Nothing, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// On a canvas: the glyphs stay in the element's rectangle, and the fitting follows the text and
// the rectangle as they change.
TEST_F(RenderTest, ABestFitTextIsDrawnInsideItsRectangleAndRefitsWhenItChanges) {
    w->screen() = {1920, 1080};
    GameObject& canvas = MakeCanvas();
    GameObject& o = MakeElement(canvas, "opisanie", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 120});
    auto* text = o.AddComponent<Text>();
    text->fontSize = 40;
    text->minFontSize = 20;
    text->bestFit = true;
    text->text = kSentence;

    auto drawnBox = [&] {
        DrawList list;
        text->CollectDrawItems(list);
        Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        for (const DrawItem& item : list.items())
            for (const auto& v : item.vertices) {
                lo = glm::min(lo, v.position);
                hi = glm::max(hi, v.position);
            }
        return std::pair{lo, hi};
    };
    auto px = [&] {
        Text::Placed p;
        EXPECT_TRUE(text->Place(p));
        return p.px;
    };
    const int shrunk = px();
    EXPECT_LT(shrunk, 40);
    EXPECT_GE(shrunk, 20);
    auto [lo, hi] = drawnBox();  // the rectangle is 760..1160 x 480..600 on the screen
    EXPECT_GE(lo.x, 760 - 0.5f);
    EXPECT_LE(hi.x, 1160 + 0.5f);
    EXPECT_GE(lo.y, 480 - 0.5f);
    EXPECT_LE(hi.y, 600 + 0.5f);

    text->text = "Five ducks";
    EXPECT_EQ(px(), 40) << "a short text is set at its own size again";
    text->text = kSentence;
    o.GetComponent<RectTransform>()->size = {400, 400};
    EXPECT_GT(px(), shrunk) << "a taller rectangle leaves room for a larger size";

    text->bestFit = false;
    o.GetComponent<RectTransform>()->size = {400, 120};
    EXPECT_EQ(px(), 40);
    const auto [plainLo, plainHi] = drawnBox();
    EXPECT_TRUE(plainLo.y < 480 || plainHi.y > 600) << "without bestFit the same text runs out of its rectangle";
}

}  // namespace
}  // namespace zentik::testing
