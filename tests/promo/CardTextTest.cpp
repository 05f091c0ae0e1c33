// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue page's cards keep their words inside them: the titles and descriptions of the
// ready-made cards and the longest a store listing allows, in every language, on a 4:3 tablet
// (the narrowest screen the game is made for) and a wide phone; the ready-made ones also on a
// 5:4 desktop monitor.
#include <set>

#include "platform/render/Canvas.hpp"
#include "tests/promo/PromoFixture.hpp"

namespace zentik::testing {
namespace {

struct Longest {
    const char* language;
    const char* title;        // 30 characters at most, as in a store listing
    const char* description;  // 80 at most
};
const Longest kLongest[] = {
    {"English", "Counting Sheep and Bedtime Fun",
     "Count the sheep, the stars and the bubbles, sing along and colour the pictures"},
    {"Russian", "Считалочки для самых маленьких",
     "Считай овечек, звёздочки и пузыри, подпевай песенкам, раскрашивай картинки сам"},
    {"Ukrainian", "Лічилочки для найменших діток",
     "Лічи овечок, зірочки та бульбашки, підспівуй пісенькам і розфарбовуй картинки"},
};
const Screen kTabletAndPhone[] = {{1024, 768}, {2400, 1080}};
const Screen kEveryShape[] = {{1280, 1024}, {1024, 768}, {2400, 1080}};

struct Rect {
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    void Add(Vec2 p) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    bool Inside(const Rect& o) const {
        return lo.x >= o.lo.x - 0.5f && lo.y >= o.lo.y - 0.5f && hi.x <= o.hi.x + 0.5f && hi.y <= o.hi.y + 0.5f;
    }
    bool Meets(const Rect& o) const { return lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y && o.lo.y < hi.y; }
};

Rect ScreenRect(const GameObject& o) {
    UiFrame f;
    Rect r;
    if (!ComputeUiFrame(o, f)) return r;
    for (Vec2 corner : {f.min, f.max, Vec2{f.min.x, f.max.y}, Vec2{f.max.x, f.min.y}}) r.Add(f.ToScreen(corner));
    return r;
}

std::string WithoutSpaces(std::string s) {
    std::erase(s, ' ');
    return s;
}

class CardText : public PromoTest {
protected:
    CardText() {
        std::ofstream(w.data.file("settings.json")) << nlohmann::json{
            {"catalogueUrl",
             {{"English", server.url("/en.json")},
              {"Russian", server.url("/ru.json")},
              {"Ukrainian", server.url("/uk.json")}}}}.dump();
        w.LoadSettings();
    }
    // Every letter of the text shown, inside the text's own rectangle, which lies inside the
    // card and clear of its icon and its store button.
    void ExpectInside(const Text& text, GameObject& card, const MoreAppsPage::ItemView& view) {
        SCOPED_TRACE(text.gameObject().name + " \"" + text.text + "\"");
        Text::Placed p;
        ASSERT_TRUE(text.Place(p));
        const Rect own = ScreenRect(text.gameObject());
        std::string shown;
        for (const TextPiece& piece : p.block->pieces) {
            const float u = p.unitsPerPixel;
            Rect r;
            r.Add(p.frame.ToScreen({p.origin.x + piece.x * u, p.origin.y - piece.y * u}));
            r.Add(p.frame.ToScreen(
                {p.origin.x + (piece.x + piece.width) * u, p.origin.y - (piece.y + piece.height) * u}));
            EXPECT_TRUE(r.Inside(own)) << "\"" << piece.text << "\" spills out of its rectangle";
            shown += piece.text;
        }
        EXPECT_FALSE(p.block->cut);
        EXPECT_EQ(WithoutSpaces(shown), WithoutSpaces(text.text));
        EXPECT_GE(static_cast<float>(p.px) * p.unitsPerPixel, text.minFontSize - 1);
        EXPECT_TRUE(own.Inside(ScreenRect(card)));
        EXPECT_FALSE(own.Meets(ScreenRect(view.btn->gameObject())));
        EXPECT_FALSE(own.Meets(ScreenRect(view.icon->gameObject())));
    }
    // Every card of the list in the language, with the texts it should show; returns how many.
    int ExpectCards(const std::set<std::string>& mustShow) {
        std::set<std::string> seen;
        int n = 0;
        for (GameObject* card : Items()) {
            auto* view = card->GetComponent<MoreAppsPage::ItemView>();
            for (Text* t : {view->appNameRich.get(), view->appDescription.get()}) {
                EXPECT_TRUE(t->bestFit);
                ExpectInside(*t, *card, *view);
                seen.insert(t->text);
            }
            ++n;
        }
        for (const std::string& s : mustShow) EXPECT_TRUE(seen.contains(s)) << "no card shows \"" << s << "\"";
        return n;
    }
};

TEST_F(CardText, TheReadyMadeCardsTextsFitInEveryLanguage) {
    for (const Screen& screen : kEveryShape)
        for (const Longest& l : kLongest) {
            SCOPED_TRACE(std::string(l.language) + " at " + std::to_string(screen.width) + "x" +
                         std::to_string(screen.height));
            w->screen() = screen;
            Visit(l.language);
            // The longest title and description the cards have in this language among them.
            std::string title, description;
            for (int i = 0; i < 3; ++i) {
                const std::string n = std::to_string(i);
                const std::string t = w->localization().Text("gotovoe" + n + "Nazvanie").value_or("");
                const std::string d = w->localization().Text("gotovoe" + n + "Opisanie").value_or("");
                if (t.size() > title.size()) title = t;
                if (d.size() > description.size()) description = d;
            }
            EXPECT_EQ(ExpectCards({title, description}), 3);
        }
}

TEST_F(CardText, TheLongestTextsAStoreListingAllowsFitOnDownloadedCards) {
    for (const Screen& screen : kTabletAndPhone)
        for (const Longest& l : kLongest) {
            SCOPED_TRACE(std::string(l.language) + " at " + std::to_string(screen.width) + "x" +
                         std::to_string(screen.height));
            nlohmann::json items = nlohmann::json::array();
            items.push_back({{"AppTitle", l.title},
                             {"AppDescription", l.description},
                             {"IconUrl", server.url("/icon0.png")},
                             {"Id", "org.maker.sheep"}});
            const std::string path = std::string("/") +
                                     (std::string(l.language) == "English"   ? "en"
                                      : std::string(l.language) == "Russian" ? "ru"
                                                                             : "uk") +
                                     ".json";
            server.Put(path, nlohmann::json{{"Version", 1}, {"AppsList-Android", items}}.dump());
            server.Put("/icon0.png", kRedPng);
            w->screen() = screen;
            Visit(l.language);
            EXPECT_EQ(ExpectCards({l.title, l.description}), 1);
        }
}

}  // namespace
}  // namespace zentik::testing
