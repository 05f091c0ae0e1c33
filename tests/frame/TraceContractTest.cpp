// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the scripted runs of the next levels rely on: the fields of `state`, one `create` per
// object, copies named after their field, `tap` and `dump` picking the active object.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "platform/driver/Script.hpp"
#include "platform/render/Fonts.hpp"
#include "platform/render/Text.hpp"
#include "platform/scene/SceneBuilder.hpp"
#include "support/TestWorld.hpp"

namespace zentik::testing {
namespace {

// Feeds short scripts to the script runner and checks the trace lines they leave, which other
// scripted runs read. The runner and the fixture share one world: script waits advance it through
// the fixture's frames, and the tests look into the same objects directly. Several checks set the
// trace against the world itself, such as counts of created objects against those that exist, or
// listed boxes against real taps. The trace keeps growing, so the tests take its latest entry or
// remember where a new part begins.
class TraceContract : public ::testing::Test {
protected:
    void SetUp() override {
        w.Open();
        run.stepFrame = [this] { w.Frame(); };
    }
    // The whole text is parsed before the first command runs, and the first failing command stops
    // the rest. A failed ASSERT leaves this helper, not the test that called it.
    void Script(const std::string& text) {
        std::string error;
        auto script = ParseScript(text, error);
        ASSERT_TRUE(script) << error;
        for (auto& c : *script) ASSERT_TRUE(run.Run(c, error)) << error;
    }
    // Gives a null value when no state has been traced yet.
    nlohmann::ordered_json LastState() {
        auto states = w.Events("state");
        return states.empty() ? nlohmann::ordered_json() : states.back();
    }

    TestWorld w;
    // Built from `w`, so it has to be declared after it: members are constructed in the order of
    // declaration.
    ScriptRunner run{*w};
};

TEST_F(TraceContract, AStateCarriesTheSpriteTextColourChildrenAndTheAnimatorsSwitch) {
    Script("dump solnce\n");
    auto sun = LastState();
    EXPECT_EQ(sun["sprite"], "art/scenery/sun.svg");
    EXPECT_EQ(sun["children"], nlohmann::ordered_json::array({"luchi"}));
    EXPECT_EQ(sun["enabled"], true) << "the idle animation";
    EXPECT_EQ(sun["color"], nlohmann::ordered_json::array({1, 1, 1, 1}));

    Script("dump luchi\n");
    EXPECT_EQ(LastState()["enabled"], false);
    EXPECT_FALSE(LastState().contains("sprite")) << "nothing drawn on the rays' turning object";

    Script("tap knopkaPusk\nwait 1.5\ndump cifraText\n");
    auto digit = LastState();
    EXPECT_EQ(digit["text"], "0");
    ASSERT_EQ(digit["color"].size(), 4u);
    // Colour channels are fractions of 255: 0xE5 is 229, so about 0.898.
    EXPECT_NEAR(digit["color"][0].get<double>(), 0xE5 / 255.0, 1e-3) << "zero is red";
    EXPECT_FALSE(digit.contains("children"));
}

TEST_F(TraceContract, EveryObjectIsCreatedOnceAndDestroyedOnce) {
    Script("tap knopkaPusk\nwait 1.5\ntap nextButton\nwait 1.2\ntap homeButton\nwait 0.2\n");
    // Counts by path, not by object, because two objects may share one; a count above 1 is
    // therefore allowed.
    std::map<std::string, int> alive;
    for (auto& e : w.trace) {
        if (e["ev"] == "create") ++alive[e["object"]];
        if (e["ev"] == "destroy") {
            // Checked before the count goes down, so a destroy traced ahead of its create fails
            // too.
            EXPECT_GT(alive[e["object"]], 0) << e["object"] << " destroyed without a create";
            --alive[e["object"]];
        }
    }
    // The map also gives 0 for a path that was never created. The count of objects inside the
    // level, below, shows that it really was made.
    EXPECT_EQ(alive["content/level_1"], 0) << "the level made on demand went with the scene";
    size_t inside = 0;
    for (auto& e : w.Events("create"))
        if (e["object"].get<std::string>().rfind("content/level_1/", 0) == 0) ++inside;
    EXPECT_GT(inside, 0u) << "a copied tree traces every object in it, not only its root";
    // What the trace says exists is what exists: the music (kept across loads) and the new
    // main screen, each object once (a model and its copy may share a path: both count).
    std::map<std::string, int> live;
    w->ForEachObject([&](GameObject& o) { ++live[o.path()]; });
    // Compared in both directions: this loop finds objects the trace believes alive but the world
    // lacks, the next one finds objects that exist without a create.
    for (auto& [path, n] : alive) {
        // Destroyed paths stay in the map with 0 and are skipped here; if such an object still
        // existed, the next loop would report it.
        if (n) {
            EXPECT_EQ(n, live[path]) << path;
        }
    }
    for (auto& [path, n] : live) EXPECT_EQ(alive[path], n) << path;
}

TEST_F(TraceContract, CopiesAreNamedAfterTheirFieldAndTapAndDumpPickTheActiveOne) {
    Script("tap knopkaPusk\nwait 1.5\n");
    GameObject* model = w->Find("explosion", true);
    ASSERT_TRUE(model) << "level 0's burst, a model kept inactive";
    ASSERT_FALSE(model->activeInHierarchy());
    GameObject* copy = Instantiate(*model, nullptr, Vec3{0, 0, 0});
    ASSERT_TRUE(copy);
    // Now one of the two objects of this name is active and the other is not, so the dump by bare
    // name has a choice to make.
    copy->SetActive(true);
    EXPECT_EQ(copy->name, "explosion") << "named as the field that holds its model";
    Script("dump explosion\n");
    // The copy was made without a parent, so its path is just its name.
    EXPECT_EQ(LastState()["object"], "explosion");
    EXPECT_EQ(LastState()["active"], true) << "the copy, not the model";

    // The fourth argument replaces the name taken from the field.
    GameObject* numbered = Instantiate(*model, nullptr, Vec3{1, 0, 0}, "gribibi0");
    ASSERT_TRUE(numbered);
    EXPECT_EQ(w->Find("gribibi0", true), numbered);
    EXPECT_EQ(w.Events("create", "", "gribibi0").size(), 1u);
}

TEST_F(TraceContract, TargetsListWhatAFingerHitsTopMostFirst) {
    Script("tap knopkaPusk\nwait 1.5\ntap nextButton\nwait 6\ntargets\n");
    auto targets = w.Events("target");
    ASSERT_GT(targets.size(), 5u);
    std::vector<std::string> order;
    for (const auto& t : targets) order.push_back(t["object"]);
    // Position in the list, where a smaller number is nearer the finger. A path not found gives
    // the list's size, so it must be checked before it is used as an index.
    auto at = [&](const std::string& path) { return std::find(order.begin(), order.end(), path) - order.begin(); };
    ASSERT_LT(at("Canvas/CifraManager/cifraText"), static_cast<long>(order.size())) << "the digit takes taps";
    EXPECT_LT(at("Canvas/SafeArea/nextButton"), at("nebo/solnce")) << "the user interface above the world";
    // The digit's box is its glyph, far shorter than the line of text it is drawn on.
    const auto& digit = targets[static_cast<size_t>(at("Canvas/CifraManager/cifraText"))]["rect"];
    auto* text = w->Find("cifraText")->GetComponent<Text>();
    // The font size is in units of a screen 1080 high: size 100 on a screen 540 high gives 50
    // pixels.
    const int px = static_cast<int>(std::lround(text->fontSize * static_cast<float>(w->screen().height) / 1080));
    EXPECT_LT(digit[3].get<double>(), 0.8 * fonts::GetMetrics(px, text->bold).height);

    // A finger at the middle of a box lands on the object listed.
    for (const char* path : {"Canvas/CifraManager/cifraText", "content/level_1/oblako"}) {
        ASSERT_LT(at(path), static_cast<long>(order.size())) << path;
        const auto& r = targets[static_cast<size_t>(at(path))]["rect"];
        // A box is x, y, width, height, so the middle is the corner plus half the size: x 100 and
        // width 40 give 120.
        const double x = r[0].get<double>() + r[2].get<double>() / 2, y = r[1].get<double>() + r[3].get<double>() / 2;
        Script("tap-at " + std::to_string(x) + " " + std::to_string(y) + "\n");
        EXPECT_EQ(w.Events("tap").back()["object"], path);
    }

    // An object made inactive is no target.
    w->Find("nextButton")->SetActive(false);
    // The earlier list, which may name the button, is still in the trace, so the check starts
    // after it.
    const size_t before = w.Events("target").size();
    Script("targets\n");
    for (size_t i = before; i < w.Events("target").size(); ++i)
        EXPECT_NE(w.Events("target")[i]["object"], "Canvas/SafeArea/nextButton");
}

}  // namespace
}  // namespace zentik::testing
