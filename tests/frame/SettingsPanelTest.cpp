// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The settings panel on the real "Levels" scene: what it shows when it opens, what its check
// boxes change, and that the settings outlive the application.
#include <gtest/gtest.h>

#include "frame/FonovayaMusika.hpp"
#include "frame/GameManager.hpp"
#include "platform/render/Button.hpp"
#include "platform/render/PhraseText.hpp"
#include "platform/services/Localization.hpp"
#include "platform/services/Preferences.hpp"
#include "platform/services/Resources.hpp"
#include "support/TestWorld.hpp"

namespace zentik::testing {
namespace {

// Drives the settings panel of the main scene by taps and compares its check boxes with the stored
// preferences, the music and the GameManager. The fixture's TestWorld holds both the running world
// and a data folder; a restart replaces the world and keeps the folder, so what the second world
// shows has come through preferences.json. Opening must come first, since the helpers look objects
// up in the open scene. The label test at the end uses a world of its own and reads the panel's
// texts in several languages.
class SettingsPanel : public ::testing::Test {
protected:
    // The main screen in a world whose preferences are the file in the test's data folder.
    void Open() {
        // The file is attached before the scene opens, so that the scene's objects find the stored
        // values when they start.
        w->preferences().Open(w.data.file("preferences.json"));
        w.Open();
    }
    // The application ends and starts again on the same data folder.
    void Restart() {
        // The old world goes before the new one is built. Assigning straight away would construct
        // the second while the first still lives, and both would share static pointers such as
        // FonovayaMusika::instance.
        w.world.reset();
        w.world = std::make_unique<World>();
        Open();
    }
    GameManager& gm() { return *w->FindWithTag("GameController")->GetComponent<GameManager>(); }
    Toggle& box(const char* name) { return *w->Find(name, true)->GetComponent<Toggle>(); }
    // True when the flag and the drawn mark are both on; false means that at least one of them is
    // off.
    bool ticked(const char* name) { return box(name).isOn && box(name).checkmark->activeSelf(); }
    AudioSource& mainMusic() { return *w->Find("music/mainMusic", true)->GetComponent<AudioSource>(); }
    size_t Writes() { return w.Events("pref").size(); }

    TestWorld w;
};

TEST_F(SettingsPanel, OpeningShowsTheCurrentSettingsEveryTimeAndChangesNothing) {
    w->preferences().SetInt("MusicaVklyuchena", 0);
    w->preferences().SetInt("hideButtons", 1);
    Open();
    ASSERT_FALSE(mainMusic().isPlaying());
    // Counted after opening, so writes made while setting up do not matter.
    const size_t writes = Writes();
    w.Tap("settingsButton");
    ASSERT_TRUE(w->Find("PanelNastroek"));
    EXPECT_FALSE(ticked("GalochkaMusika")) << "the scene's box is ticked; the setting says off";
    EXPECT_TRUE(ticked("GalochkaButtons"));
    EXPECT_EQ(Writes(), writes) << "opening stores nothing";
    EXPECT_FALSE(mainMusic().isPlaying());
    EXPECT_TRUE(gm().hideButtons);
    w.Tap("closeButton");
    EXPECT_FALSE(w->Find("PanelNastroek"));

    FonovayaMusika::instance->OnMusicChanged(true);  // changed elsewhere while the panel was closed
    gm().ChangeHideButtons(false);
    // The two changes above may store values themselves, so the count is taken anew after them.
    const size_t later = Writes();
    w.Tap("settingsButton");
    EXPECT_TRUE(ticked("GalochkaMusika"));
    EXPECT_FALSE(ticked("GalochkaButtons"));
    EXPECT_EQ(Writes(), later);
}

TEST_F(SettingsPanel, TheBoxesChangeTheSettingsAndTheSettingsSurviveARestart) {
    Open();
    ASSERT_TRUE(mainMusic().isPlaying());
    w.Tap("settingsButton");
    EXPECT_TRUE(ticked("GalochkaMusika"));
    EXPECT_FALSE(ticked("GalochkaButtons"));
    w.Tap("GalochkaMusika");
    EXPECT_FALSE(ticked("GalochkaMusika"));
    EXPECT_FALSE(mainMusic().isPlaying()) << "the music pauses at once";
    w.Tap("GalochkaButtons");
    EXPECT_TRUE(ticked("GalochkaButtons"));
    EXPECT_TRUE(gm().hideButtons);
    w.Tap("proverkaButton");
    EXPECT_TRUE(w.Events("message", "ProverkaButtonClick").empty()) << "the open panel covers the main screen";
    w.Tap("closeButton");

    Restart();
    EXPECT_FALSE(FonovayaMusika::instance->musicOn);
    EXPECT_FALSE(mainMusic().isPlaying()) << "the music stays off from the first frame";
    EXPECT_TRUE(gm().hideButtons);
    w.Tap("settingsButton");
    EXPECT_FALSE(ticked("GalochkaMusika"));
    EXPECT_TRUE(ticked("GalochkaButtons"));
    w.Tap("GalochkaMusika");
    EXPECT_TRUE(mainMusic().isPlaying());

    Restart();
    EXPECT_TRUE(FonovayaMusika::instance->musicOn);
    // Only the music was switched back on in the second run. The 1 for hideButtons dates from the
    // first run and has passed through two restarts.
    EXPECT_EQ(w->preferences().GetInt("MusicaVklyuchena"), 1);
    EXPECT_EQ(w->preferences().GetInt("hideButtons"), 1);
}

}  // namespace
}  // namespace zentik::testing

namespace zentik::testing {
namespace {

TEST(SettingsPanelLabels, SpeakTheCurrentLanguageAndFollowAChange) {
    TestWorld w;
    w.Open("Levels", "Russian");
    GameObject* panel = w->Find("PanelNastroek", true);
    ASSERT_TRUE(panel);
    // Switched on directly, without a tap on the settings button.
    panel->SetActive(true);
    std::vector<std::string> labels;
    for (auto* phrase : panel->GetComponentsInChildren<PhraseText>()) {
        labels.push_back(phrase->gameObject().GetComponent<Text>()->text);
    }
    EXPECT_EQ(labels,
              (std::vector<std::string>{"Музыка", "Прятать кнопки, пока уровень рассказывает", "Для родителей"}));
    // The panel is already showing, so the change must reach live labels. The first one goes from
    // "Музыка" to "Музика", then falls back to "Music".
    w->localization().SetLanguage("Ukrainian");
    EXPECT_EQ(panel->GetComponentsInChildren<PhraseText>()[0]->gameObject().GetComponent<Text>()->text, "Музика");
    w->localization().SetLanguage("Klingon");  // no such phrase: the scene's own words stay
    EXPECT_EQ(panel->GetComponentsInChildren<PhraseText>()[0]->gameObject().GetComponent<Text>()->text, "Music");
}

}  // namespace
}  // namespace zentik::testing
