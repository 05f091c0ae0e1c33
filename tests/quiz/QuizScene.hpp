// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The quiz on the real "Levels" scene: the game opened straight on the quiz by its button,
// with helpers that play it as a child would (tap the cubes through the real input path).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "frame/GameManager.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/render/Text.hpp"
#include "platform/services/Localization.hpp"
#include "platform/services/Resources.hpp"
#include "quiz/GdeBolsheMenshe.hpp"
#include "quiz/NaidiCifru.hpp"
#include "quiz/Proverka.hpp"
#include "quiz/Skolko.hpp"
#include "support/TestWorld.hpp"

namespace zentik::testing {

constexpr const char* kQuiz = "content/level_10";
constexpr double kFrame = 1.0 / 60;

class QuizScene : public ::testing::Test {
protected:
    void SetUp() override {
        w.Open();
        OpenQuiz();
    }

    // The quiz button on the start screen; the strip moves and the quiz starts.
    void OpenQuiz() {
        w.Tap("proverkaButton");
        ASSERT_TRUE(AdvanceUntil([&] { return !w.Events("message", "StartLevel", kQuiz).empty(); }, 5));
        started = w.Events("message", "StartLevel", kQuiz).back()["t"].get<double>();
    }

    GameObject& level() { return *w->Find(kQuiz, true); }
    Proverka& quiz() { return *level().GetComponent<Proverka>(); }
    NaidiCifru& task() { return *level().GetComponent<NaidiCifru>(); }
    GdeBolsheMenshe& compare() { return *level().GetComponent<GdeBolsheMenshe>(); }
    Skolko& count() { return *level().GetComponent<Skolko>(); }
    GameObject& obj(const std::string& name) { return *w->Find(std::string(kQuiz) + "/" + name, true); }
    GameObject& cube(int i) { return *task().NaidiCifruKubiki[i].get(); }
    bool Active(const std::string& name) { return obj(name).activeSelf(); }
    std::string InstructionText() { return quiz().zadachaText2->GetComponentInChildren<Text>(true)->text; }

    bool AdvanceUntil(const std::function<bool()>& done, double limit) { return w.AdvanceUntil(done, limit); }
    bool UntilOpen(double limit = 15) {
        return AdvanceUntil([&] { return !quiz().stopInterf; }, limit);
    }

    double ClipLength(const std::string& phrase) {
        auto path = w->localization().Asset(phrase);
        auto clip = path ? w->resources().LoadClip(*path) : nullptr;
        return clip ? clip->length() : -1;
    }
    double PathClipLength(const std::string& phrase) {
        auto path = w->localization().Text(phrase);
        auto clip = path ? w->resources().LoadClip(*path) : nullptr;
        return clip ? clip->length() : -1;
    }
    std::string ClipOf(const std::string& phrase) { return *w->localization().Asset(phrase); }

    // The sounds the quiz played (on its own source), from trace line `from` on.
    std::vector<nlohmann::ordered_json> QuizSounds(long from = 0) {
        std::vector<nlohmann::ordered_json> out;
        for (long i = from; i < static_cast<long>(w.trace.size()); ++i)
            if (w.trace[i]["ev"] == "sound" && w.trace[i]["object"] == kQuiz) out.push_back(w.trace[i]);
        return out;
    }
    long Mark() const { return static_cast<long>(w.trace.size()); }

    int PositionOfDigit(int digit) {
        for (int i = 0; i < 10; ++i)
            if (task().massivCifr[i] == digit) return i;
        return -1;
    }
    int WrongPosition() {
        for (int i = 0; i < 10; ++i)
            if (task().massivCifr[i] != task().pravilnayaCifra) return i;
        return -1;
    }
    void TapCube(int position) { w.Tap("NaidiCifruKubiki" + std::to_string(position)); }

    // The comparison group that answers the posed task, and the one that does not.
    std::string RightGroup() { return compare().Verno(true) ? "levayaGrupa" : "pravayaGrupa"; }
    std::string WrongGroup() { return compare().Verno(true) ? "pravayaGrupa" : "levayaGrupa"; }
    // The how-many cubes by number (1 to 3), and the first one showing a wrong digit.
    GameObject& countCube(int n) { return *(n == 1 ? count().kubik1 : n == 2 ? count().kubik2 : count().kubik3).get(); }
    int WrongCountCube() { return count().pravilniKubik == 1 ? 2 : 1; }

    // Answers the posed task rightly once input is open, as a child would: the asked digit, the
    // group with more (or fewer), the cube with the number of fruit. Returns when the next task
    // has been posed or the run has ended.
    void SolveCurrent() {
        ASSERT_TRUE(AdvanceUntil([&] { return !quiz().IsInvoking("NovayaIgra"); }, 15)) << "a task is posed";
        const int before = quiz().kolichestvoPravilnixOtvetov;
        ASSERT_TRUE(UntilOpen());
        switch (quiz().tekushayaIgra) {
            case TipIgri::NAIDICIFRU:
                TapCube(PositionOfDigit(task().pravilnayaCifra));
                break;
            case TipIgri::GDEBOLSHE:
            case TipIgri::GDEMENSHE:
                w.Tap(RightGroup());
                break;
            case TipIgri::SKOLKO:
                w.Tap("kubik" + std::to_string(count().pravilniKubik));
                break;
        }
        ASSERT_TRUE(AdvanceUntil([&] { return quiz().kolichestvoPravilnixOtvetov > before; }, 15));
        ASSERT_TRUE(AdvanceUntil([&] { return !quiz().IsInvoking("NovayaIgra"); }, 15));
    }

    TestWorld w;
    double started = 0;
};

}  // namespace zentik::testing
