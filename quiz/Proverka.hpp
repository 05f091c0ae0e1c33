// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The quiz ("check"), the last level of the carousel: tasks of four kinds in a fixed rotation
// (find the digit, more, how many, fewer), each spoken; a right answer is praised, saluted and
// counted, a wrong one gets a try-again clip and the task stays. After 12 right answers the
// panels go and balloons rise until the quiz is stopped; now and then the rate window opens
// first (quiz/OcenitController.hpp) and the balloons wait for one of its buttons.
//
// The run lives here; each kind of task is a `Zadacha` component on the same object
// (quiz/Zadacha.hpp). All clips are one-shots on the level's audio source, so that a new clip
// overlaps what still sounds; phrases are looked up at each clip, so a change of language
// takes effect at the next one.
#include <string>
#include <vector>

#include "frame/LevelManager.hpp"
#include "platform/core/Random.hpp"
#include "platform/render/Textures.hpp"
#include "quiz/Zadacha.hpp"

namespace zentik {

class Proverka : public LevelManager {
    ZENTIK_COMPONENT(Proverka, LevelManager)
public:
    // Scene content.
    Ref<GameObject> igraNaidiCifru;                    // "find-the-digit game": its panel
    Ref<GameObject> igraBolsheMenshe;                  // "more-or-fewer game": the panel of both comparisons
    Ref<GameObject> igraSkolko;                        // "how-many game": its panel
    Ref<GameObject> zadachaText;                       // "task text" of the how-many kind (its text is the scene's)
    Ref<GameObject> zadachaText2;                      // the instruction of the other kinds, written by the quiz
    std::vector<SpritePath> kubiki;                    // "cubes": the picture of each digit, index = digit
    std::vector<std::string> cifraPrhases;             // per digit, the phrase whose clip says it
    std::vector<std::string> pravilnieClipiPrhases;    // "right clips": praise, used in turn
    std::vector<std::string> nePravilnieClipiPrhases;  // "not-right clips": try again, in turn
    Ref<GameObject> salyutPrefab;                      // the salute at a right answer (a model, inactive)
    Ref<GameObject> sharik;                            // "balloon": the model of the closing balloons (inactive)
    Ref<GameObject> ocenitPrefab;                      // "rate": the rate window's model (inactive)

    // The run.
    TipIgri tekushayaIgra = TipIgri::GDEMENSHE;  // the kind of the current task
    int kolichestvoPravilnixOtvetov = 0;         // "number of right answers" in this run
    int maxPovtorov = 12;                        // "most repeats": right answers that end the run
    bool stopInterf = true;                      // "stop the interface": the input lock
    bool zapuskaemShariki = false;               // "we launch balloons"
    int pravilniIndex = 0;                       // the next praise phrase; never reset
    int nePravilniIndex = 0;                     // the next try-again phrase; never reset

    // Where the how-many cubes wait and where its bees fly off to, 2 units outside the view.
    Vec3 kubik1StartPos{}, kubik2StartPos{}, kubik3StartPos{};
    Vec3 pchelka1pos{}, pchelka2pos{}, pchelka3pos{};

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void StartLevel() override;
    void RestartLevel() override;
    void StopLevel() override;
    // The narration, or a task posed and not yet answered right.
    bool Zanyat() const override;

    // Bound to the quiz's controls.
    void NajaliNaKnopkuPovtorit();  // "pressed the repeat button": a restart
    void NajaliZadachaText2();      // "pressed the task text": the instruction again
    void VernulisIzOcenit();        // "came back from rating": the balloons

    // For the kinds of task.
    void NovayaIgra();           // "new game": the next task, or the end; always scheduled
    void VidimostIgri();         // "visibility of the games": the current kind's panels
    void VklyuchitInterfeys();   // "switch the interface on": input opens; always scheduled
    float PlayPravilniClip();    // the next praise clip; its length
    float PlayNePravilniClip();  // the next try-again clip; its length
    // After `waitTime`: praise, count, and the next task 1 s later.
    void WaitAndPlayPravilniClip(float waitTime);
    // After `waitTime`: a try-again clip, input opening as it starts.
    void WaitAndPlayNePravilniClip(float waitTime);
    // "Write down the answer" for the parents' progress page: a tap judged, `digit` the task's
    // right answer. The task counts as right only when its first tap was; every wrong tap counts.
    void ZapisatOtvet(int digit, bool right);
    void SdelatSalyut(Vec3 pos);       // "make a salute" at a world point, for 1 s
    void SpawnShar();                  // starts the balloons' routine
    void UpdateLocalization();         // the instruction text in the current language
    bool MojnoPokazatOkoshkoOcenit();  // "may the rate window show": the rule (OcenitController)
    void PokazatOkoskoOcenit();        // "show the rate window"; scheduled 1 s after the end

    // Plays the clip of `phrase` once and returns its length. A phrase without a clip in the
    // current language logs one line and returns kNoClipPause, so the next step neither stalls
    // nor races ahead.
    float PlayPhrase(const std::string& phrase);
    // The length of the clip whose path is the text of `phrase` (the intro is only measured).
    float PathPhraseLength(const std::string& phrase);
    // The phrase that says `digit` ("" when the scene has none).
    const std::string& DigitPhrase(int digit) const;

    static constexpr float kNoClipPause = 1.0f;    // seconds a step waits for a missing clip
    static constexpr float kVoiceFade = 0.15f;     // seconds a voice takes to give way to the next
    static constexpr float kSalyutLife = 1.0f;     // seconds
    static constexpr float kSharikEvery = 0.3f;    // seconds between balloons
    static constexpr float kSharikStartY = -6.0f;  // world height the balloons start at

    // The component posing tasks of `kind` (none when the scene lacks it: a configuration fault).
    Zadacha* ZadachaFor(TipIgri kind);
    // The quiz's own random numbers (shuffles, counts), seeded from the world's when the quiz is
    // made: so --seed still fixes a run, and the particles of a salute or a balloon (which draw
    // from the world's) do not change which digits the next tasks ask for.
    Random& random() { return random_; }

private:
    Routine SpawnSharRoutine();
    Routine PraiseAfter(float waitTime);
    Routine TryAgainAfter(float waitTime);
    float PlayFromList(const std::vector<std::string>& phrases, int& position);
    std::vector<Zadacha*> zadachi_;  // the kinds' components on this object
    bool zadachaIdet_ = false;       // a task is posed and not yet answered right
    bool oshibalis_ = false;         // "were wrong": the current task has had a wrong tap
    Random random_;
};

}  // namespace zentik
