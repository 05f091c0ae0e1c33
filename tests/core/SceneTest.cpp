// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The scene loader and manager, preferences, localization, the scripted run.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Binding.hpp"
#include "platform/core/Registry.hpp"
#include "platform/driver/Script.hpp"
#include "platform/scene/SceneBuilder.hpp"
#include "platform/services/Localization.hpp"
#include "platform/services/Resources.hpp"
#include "support/TestWorld.hpp"

namespace zentik {

// Test component with one field of each shape the scene JSON must fill: number, text, vector,
// reference, list of references and list of bindings. Go fires the bindings in onGo, and a binding
// to Take appends its argument to received, so a test can read back which calls arrived and with
// what value. received is not registered below, so only Take fills it.
class Holder : public Component {
    ZENTIK_COMPONENT(Holder, Component)
public:
    int count = 0;
    float speed = 1;
    std::string phrase;
    Vec3 target{0, 0, 0};
    Ref<GameObject> other;
    std::vector<Ref<GameObject>> slots;
    std::vector<Binding> onGo;
    std::vector<int> received;
    void Go() { InvokeAll(onGo); }
    void Take(int n) { received.push_back(n); }
};
// These strings are the keys the JSON in this file uses, and the error cases expect them back as
// "Holder.count" or "Holder.onGo". Renaming one means changing the scene texts and the expected
// messages with it. Only registered methods can be bound: "Fly" is refused because it has no entry
// here.
ZENTIK_REGISTER(Holder) {
    t.field("count", &Holder::count)
        .field("speed", &Holder::speed)
        .field("phrase", &Holder::phrase)
        .field("target", &Holder::target)
        .field("other", &Holder::other)
        .field("slots", &Holder::slots)
        .field("onGo", &Holder::onGo)
        .method("Go", &Holder::Go)
        .method("Take", &Holder::Take);
}

}  // namespace zentik

namespace zentik::testing {
namespace {

// A scene folder of its own, as the first asset root.
struct SceneFiles {
    TempDir dir;
    // create_directories makes "scenes" on the way to "scenes/templates". Write depends on that,
    // since an ofstream creates a file but no folder.
    SceneFiles() { std::filesystem::create_directories(dir.path() + "/scenes/templates"); }
    // The stream is a temporary, so it is flushed and closed at the end of the statement and the
    // text is on disk before a loader opens the file.
    void Write(const std::string& rel, const std::string& text) { std::ofstream(dir.path() + "/" + rel) << text; }
};

// A names "#b" before b appears in the list, so a reference can be settled only once the later
// objects are known. "#b" goes by id, "B/C" by path, and null leaves an empty slot that still
// counts. A position of two numbers gets z = 0. The last object takes its content from the
// template and sets its own name and position.
const char* kGood = R"({ "scene": "Good", "objects": [
  { "id": "a", "name": "A", "tag": "GameController", "components": [
    { "type": "Holder", "count": 3, "speed": 2.5, "phrase": "hello", "target": [1, 2, 3],
      "other": "#b", "slots": ["#b", null, "B/C"],
      "onGo": [ { "target": "#b", "method": "Take", "arg": 7 } ] } ] },
  { "id": "b", "name": "B", "position": [4, 5], "components": [ { "type": "Holder" } ],
    "children": [ { "name": "C", "active": false } ] },
  { "name": "copy", "template": "thing", "position": [9, 0, 0] }
] })";

// The single number for scale stands for all three axes. The count of 11 differs from Holder's
// default of 0, so a copy that ignored the template's component data would show.
const char* kThing = R"({ "template": "thing", "object": { "name": "thing", "scale": 2,
  "components": [ { "type": "Holder", "count": 11 } ], "children": [ { "name": "part" } ] } })";

TEST(SceneLoader, FillsFieldsReferencesBindingsAndTemplates) {
    TestWorld w;
    SceneFiles f;
    f.Write("scenes/Good.json", kGood);
    f.Write("scenes/templates/thing.json", kThing);
    // Must come before the load, which looks up both the scene and the template it uses under
    // these roots.
    w->resources().SetRoots({f.dir.path()});
    w.Load("good");  // names compare without regard to case
    // The scene was asked for as "good"; the manager reports it with its own capital letter.
    EXPECT_EQ(w->scenes().currentScene(), "Good");
    auto* h = w->FindWithTag("GameController")->GetComponent<Holder>();
    ASSERT_TRUE(h);
    EXPECT_EQ(h->count, 3);
    EXPECT_FLOAT_EQ(h->speed, 2.5f);
    EXPECT_EQ(h->phrase, "hello");
    EXPECT_EQ(h->target, Vec3(1, 2, 3));
    GameObject* b = w->Find("B");
    EXPECT_EQ(h->other.get(), b);
    ASSERT_EQ(h->slots.size(), 3u);
    EXPECT_EQ(h->slots[0].get(), b);
    // The null entry keeps its place as an empty reference. Were it dropped, "B/C" would move to
    // index 1 and the size would be 2.
    EXPECT_FALSE(h->slots[1]);
    EXPECT_EQ(h->slots[2].get(), b->FindChild("C"));
    EXPECT_FALSE(b->FindChild("C")->activeSelf());
    EXPECT_EQ(b->transform.position(), Vec3(4, 5, 0));
    // Go is called on A's Holder, but the binding targets object b, so Take(7) runs on B's Holder
    // and its list becomes {7}.
    h->Go();
    EXPECT_EQ(b->GetComponent<Holder>()->received, (std::vector<int>{7}));
    GameObject* copy = w->Find("copy");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetComponent<Holder>()->count, 11);
    EXPECT_EQ(copy->transform.localScale, Vec3(2, 2, 2));
    EXPECT_EQ(copy->transform.position().x, 9);
    EXPECT_TRUE(copy->FindChild("part"));

    // Copies at run time: of a template at a position under a parent, and of a scene object.
    auto t = w->resources().LoadTemplate("thing");
    ASSERT_TRUE(t);
    GameObject* made = Instantiate(*t, b, Vec3(1, 1, 0));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->parent(), b);
    // The position given to Instantiate is a world position. B stands at x = 4, so reading it as
    // local to the parent would give 5 here, not 1.
    EXPECT_NEAR(made->transform.position().x, 1, 1e-5);
    GameObject* again = Instantiate(*w->Find("A"));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetComponent<Holder>()->other.get(), b) << "references outside the copy point at the scene";
}

struct BadCase {
    const char* name;
    const char* objects;  // the "objects" list
    // Each entry must occur somewhere in the error message. An empty list leaves only the checks
    // that hold for every case, such as the file name.
    std::vector<std::string> mentions;
};

class SceneLoaderErrors : public ::testing::TestWithParam<BadCase> {};

TEST_P(SceneLoaderErrors, NameFileObjectAndFieldAndKeepThePreviousScene) {
    TestWorld w;
    SceneFiles f;
    f.Write("scenes/Good.json", kGood);
    f.Write("scenes/templates/thing.json", kThing);
    // The case's text is pasted in as the value of "objects" and the outer brace is closed after
    // it. NotJson therefore ends as an unfinished list, while the other cases stay valid JSON with
    // one mistake in their content.
    f.Write("scenes/Bad.json", std::string(R"({ "scene": "Bad", "objects": )") + GetParam().objects + "}");
    w->resources().SetRoots({f.dir.path()});
    // A good scene has to be in place first, or there would be nothing for the failed load to
    // preserve.
    w.Load("Good");
    // LoadNow reports failure through its returned text; an empty string means the scene was
    // loaded.
    const std::string error = w->scenes().LoadNow("Bad");
    ASSERT_FALSE(error.empty());
    EXPECT_NE(error.find("Bad.json"), std::string::npos) << error;
    for (const auto& m : GetParam().mentions) EXPECT_NE(error.find(m), std::string::npos) << error;
    EXPECT_EQ(w->scenes().currentScene(), "Good");
    // The name alone is not enough: a load that cleared the objects and then failed could still
    // report "Good".
    EXPECT_TRUE(w->Find("A")) << "the previous scene stays intact";
}

// UnboundMethod and WrongArgument let X target itself, so the reference resolves and only the
// method or its argument can be at fault. A nested object is reported by its path, 'P/Q', and a
// repeated id is blamed on the second object, 'Y'. The case names become test names, so they must
// be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneLoaderErrors,
    ::testing::Values(
        BadCase{"UnknownType", R"([{ "name": "X", "components": [{ "type": "Nope" }] }])", {"'X'", "Nope"}},
        BadCase{"UnknownField",
                R"([{ "name": "X", "components": [{ "type": "Holder", "colour": 1 }] }])",
                {"'X'", "Holder.colour"}},
        BadCase{"WrongType",
                R"([{ "name": "X", "components": [{ "type": "Holder", "count": "three" }] }])",
                {"'X'", "Holder.count", "integer"}},
        BadCase{"MissingReference",
                R"([{ "name": "X", "components": [{ "type": "Holder", "other": "#ghost" }] }])",
                {"'X'", "Holder.other", "ghost"}},
        BadCase{"UnboundMethod",
                R"([{ "id": "x", "name": "X", "components": [{ "type": "Holder",
                     "onGo": [{ "target": "#x", "method": "Fly" }] }] }])",
                {"'X'", "Holder.onGo", "Fly"}},
        BadCase{"WrongArgument",
                R"([{ "id": "x", "name": "X", "components": [{ "type": "Holder",
                     "onGo": [{ "target": "#x", "method": "Take", "arg": "seven" }] }] }])",
                {"Holder.onGo", "Take"}},
        BadCase{
            "NestedObject", R"([{ "name": "P", "children": [{ "name": "Q", "scale": "big" }] }])", {"'P/Q'", "scale"}},
        BadCase{"UnknownKey", R"([{ "name": "X", "colour": 1 }])", {"'X'", "colour"}},
        BadCase{"MissingTemplate", R"([{ "name": "X", "template": "nothing" }])", {"'X'", "nothing"}},
        BadCase{"DuplicateId", R"([{ "id": "d", "name": "X" }, { "id": "d", "name": "Y" }])", {"'Y'", "twice"}},
        BadCase{"NotJson", R"([{ "name": )", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SceneManager, LoadsAtTheEndOfTheFrameAsynchronouslyAndKeepsMarkedObjects) {
    TestWorld w;
    SceneFiles f;
    f.Write("scenes/Good.json", kGood);
    f.Write("scenes/templates/thing.json", kThing);
    f.Write("scenes/Other.json", R"({ "scene": "Other", "objects": [ { "name": "O" } ] })");
    w->resources().SetRoots({f.dir.path()});
    std::vector<std::string> loaded;
    // The address of the list serves as the key for removing the listener later. It is added
    // before the first load, so that load is the first entry in the list.
    w->scenes().AddLoadedListener(&loaded, [&](const std::string& n) { loaded.push_back(n); });
    w.Load("Good");
    GameObject& kept = w->CreateObject("music");
    // Without this mark the object would go with the rest of the scene, as A does below.
    w->KeepAcrossLoads(kept);
    // A reference turns false once its object is destroyed, so it can still be tested after the
    // load; a plain pointer could not.
    Ref<GameObject> a = w->Find("A")->ref();
    w->scenes().LoadScene("other");
    EXPECT_TRUE(a) << "a load waits for the end of the frame";
    w.Frame();
    EXPECT_FALSE(a);
    EXPECT_TRUE(w->Find("O"));
    EXPECT_TRUE(w->Find("music"));
    auto op = w->scenes().LoadSceneAsync("Good");
    EXPECT_FALSE(op->isDone);
    w.Frame();
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(w->Find("A"));
    EXPECT_EQ(loaded, (std::vector<std::string>{"Good", "Other", "Good"}));
    // The list is declared after the world and so is destroyed before it. Removing the listener
    // keeps the world from holding a callback into a list that is gone.
    w->scenes().RemoveLoadedListener(&loaded);
}

TEST(Preferences, SurviveARestartAndADamagedFileFallsBackToDefaults) {
    TempDir dir;
    const std::string file = dir.file("preferences.json");
    {
        // The scope ends this instance before the next one opens the file, so the values read
        // below can only have come from disk.
        Preferences p;
        p.Open(file);
        EXPECT_FALSE(p.HasKey("hideButtons"));
        p.SetInt("hideButtons", 1);
        p.SetString("DataPervovoZapuska", "12.03.2026 10:00:00");
    }
    {
        Preferences p;  // a restart
        p.Open(file);
        EXPECT_EQ(p.GetInt("hideButtons"), 1);
        EXPECT_EQ(p.GetString("DataPervovoZapuska"), "12.03.2026 10:00:00");
        EXPECT_EQ(p.GetInt("missing", 5), 5);
    }
    // The four kinds of damage are a text cut short, valid JSON that is not an object, a value of
    // the wrong type, and no content.
    for (const char* damage : {"{\"hideButtons\": 1", "[1, 2]", "{\"hideButtons\": [1]}", ""}) {
        std::ofstream(file, std::ios::trunc) << damage;
        Preferences p;
        // Damage is expected here, so whatever Open logs about it is kept out of the test output.
        SetLogToStderr(false);
        p.Open(file);
        SetLogToStderr(true);
        if (std::string(damage).empty()) continue;  // an empty file is damaged too, but nothing to keep
        EXPECT_FALSE(p.HasKey("hideButtons")) << damage;
        EXPECT_TRUE(files::Exists(file + ".damaged")) << "the damaged file is kept aside";
        p.SetInt("MusicaVklyuchena", 0);
        Preferences again;
        // p is still alive at this point, so the value must reach the file during SetInt and not
        // when p is destroyed. The fallback of 1 differs from the stored 0, which makes a missing
        // key fail the check.
        again.Open(file);
        EXPECT_EQ(again.GetInt("MusicaVklyuchena", 1), 0) << "and a good file replaces it";
    }
}

TEST(Localization, TextsAssetsLanguageChangeAndLocale) {
    Localization l;
    auto problems = l.AddTable(R"({ "phrases": {
        "naidicifru": { "English": {"text": "Find the digit"}, "Russian": {"text": "Найди цифру"} },
        "cifra_3": { "English": {"asset": "voice/English/cifra_3.ogg"} },
        "broken": { "English": {} } } })",
                               "table");
    // One faulty phrase is reported by name and does not cost the table its other phrases, which
    // are read below.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("broken"), std::string::npos);
    std::vector<std::string> changes;
    l.AddListener(&changes, [&](const std::string& lang) { changes.push_back(lang); });
    l.SetLanguage("English");
    EXPECT_EQ(l.Text("naidicifru"), "Find the digit");
    EXPECT_EQ(l.Asset("cifra_3"), "voice/English/cifra_3.ogg");
    l.SetLanguage("Russian");
    EXPECT_EQ(l.Text("naidicifru"), "Найди цифру");
    // This phrase has only an English entry. The result is empty: a missing language does not fall
    // back to another one.
    EXPECT_FALSE(l.Asset("cifra_3"));
    // A language no table knows is still accepted and announced to the listeners; only the lookups
    // come back empty.
    l.SetLanguage("Klingon");
    EXPECT_FALSE(l.Text("naidicifru"));
    EXPECT_EQ(changes, (std::vector<std::string>{"English", "Russian", "Klingon"}));
    EXPECT_EQ(Localization::LanguageFromLocale("ru_RU.UTF-8"), "Russian");
    EXPECT_EQ(Localization::LanguageFromLocale("uk_UA"), "Ukrainian");
    EXPECT_EQ(Localization::LanguageFromLocale("de_DE"), "English");
    EXPECT_EQ(Localization::LanguageFromLocale(""), "English");
}

TEST(Script, ParsesEveryCommandAndNamesTheBadLine) {
    std::string error;
    auto ok = ParseScript(
        "# a comment\nwait 1.5\ntap nextButton\ntap-at 10 20\nswipe 1 2 3 4 0.5\nkey back\n"
        "lang Russian\ndump content\nshot out.png\nquit\nhold massivKnopok0 1.05\nswipe 1 2 3 4 0.3 1\n",
        error);
    ASSERT_TRUE(ok) << error;
    // Twelve lines give eleven commands, because the comment line produces none. That puts hold at
    // index 9 and the last swipe at index 10.
    EXPECT_EQ(ok->size(), 11u);
    EXPECT_EQ((*ok)[9].numbers, std::vector<float>{1.05f}) << "hold: the object, then the seconds";
    EXPECT_EQ((*ok)[10].numbers.size(), 6u) << "swipe: the seconds, then the rest before it moves";
    for (const char* bad :
         {"wait soon", "tap", "jump 3", "key enter", "shot picture.jpg", "wait -1", "tap-at 1", "hold massivKnopok0",
          "hold massivKnopok0 long", "hold massivKnopok0 -1", "swipe 1 2 3 4 0.3 1 2"}) {
        auto parsed = ParseScript(std::string("wait 1\n") + bad + "\n", error);
        EXPECT_FALSE(parsed) << bad;
        EXPECT_EQ(error.rfind("line 2:", 0), 0u) << error;
    }
}

TEST(Script, TheSampleSceneSpinsTheSquareWithASoundOnATap) {
    TestWorld w;
    w.Load("Sample");
    ScriptRunner run(*w);
    // The runner moves time only through this callback, so it must be set before the first command
    // runs.
    run.stepFrame = [&] { w.Frame(); };
    std::string error;
    auto script = ParseScript("wait 0.5\ntap square\nwait 0.5\ndump square\ntap square\nwait 1\n", error);
    ASSERT_TRUE(script);
    for (auto& c : *script) ASSERT_TRUE(run.Run(c, error)) << error;
    auto sounds = w.Events("sound", "", "square");  // the scene's other samples make sounds too
    ASSERT_EQ(sounds.size(), 1u) << "the second tap comes while the square still spins";
    EXPECT_EQ(sounds[0]["object"], "square");
    auto states = w.Events("state");
    ASSERT_EQ(states.size(), 1u);
    // The dump comes about half a second after the tap, so the angle must lie around the middle of
    // the turn.
    const double z = states[0]["rotation"][2];
    EXPECT_GT(z, 90);
    EXPECT_LT(z, 270);
    auto tweens = w.Events("tween", "", "square");
    // Two events belong to one rotation, its start and its end. The second tap adds neither a
    // tween nor a sound.
    ASSERT_EQ(tweens.size(), 2u);
    EXPECT_EQ(tweens[0]["name"], "rotate");
    EXPECT_EQ(tweens[1]["phase"], "end");
    std::string unknown;
    // The 7 is the command's line number in its script, and it must come back at the front of the
    // error.
    EXPECT_FALSE(run.Run(ScriptCommand{7, "tap", {"ghost"}, {}}, unknown));
    EXPECT_EQ(unknown.rfind("line 7:", 0), 0u);
}

}  // namespace
}  // namespace zentik::testing

namespace zentik::testing {
namespace {

TEST(ResourcesPaths, StayInsideTheAssetRoots) {
    TestWorld w;
    Resources& r = w->resources();
    // Shows that this file exists, so the refusal of the same path with backslashes below is due
    // to the separators. The path "art/../../CMakeLists.txt" begins inside a root but climbs one
    // level above it.
    EXPECT_FALSE(r.Resolve("art/digits/3.svg").empty());
    for (const char* outside :
         {"/etc/hostname", "../CMakeLists.txt", "art/../../CMakeLists.txt", "", "art\\digits\\3.svg"})
        EXPECT_TRUE(r.Resolve(outside).empty()) << outside;
}

}  // namespace
}  // namespace zentik::testing
