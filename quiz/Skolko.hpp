// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The how-many kind of quiz task: 1 to 8 fruit of one kind pop up one after another while three
// bees fly in from off screen, each carrying a digit cube to its place in a row of three; a voice
// asks how many there are. One cube shows the number, the other two other digits. A tapped cube
// pulses and says its digit; the right one gets a salute at once and then praise, a wrong one a
// try-again clip. On arrival the bees let go and fly off. Tapping the task text asks again.
#include <vector>

#include "platform/core/Registry.hpp"
#include "platform/render/Textures.hpp"
#include "quiz/Zadacha.hpp"

namespace zentik {

class SpriteRenderer;

// "How many": a component on the quiz object, beside `Proverka`. Its entry point is `IgraSkolko`
// ("game how many").
class Skolko : public Component, public Zadacha {
    ZENTIK_COMPONENT(Skolko, Component)
public:
    // Scene content.
    std::vector<SpritePath> frukti;          // "fruit": the kinds, one per task, in turn
    std::vector<Ref<GameObject>> yabloki;    // "apples": the fruit slots (at least 8)
    Ref<GameObject> kubik1, kubik2, kubik3;  // the answer cubes
    Ref<GameObject> pchelka;                 // "little bee": the model of the carrying bees (inactive)
    float movetime = 2;                      // seconds of a cube's delivery and of a bee's way off

    int otvet = 0;                                 // "answer": the number of fruit
    int fruktiIndex = 0;                           // the fruit of the next task; never reset
    int pravilniKubik = 0;                         // "the right cube": 1, 2 or 3
    int cifra1 = 0, cifra2 = 0, cifra3 = 0;        // the digits on the cubes
    Ref<GameObject> pchelka1, pchelka2, pchelka3;  // the bees of the current task, one per cube

    // Where the cubes are carried to (within their panel), where a bee hangs above its cube, and
    // the first bee's scale: it is mirrored, so the three do not all look one way.
    static constexpr Vec3 kubik1pos{-3, -3, 0}, kubik2pos{0, -3, 0}, kubik3pos{3, -3, 0};
    static constexpr Vec3 pchelkaLocalpos{0.23f, 1.78f, 0};
    static constexpr Vec3 pchelka1scale{-1, 1, 1};

    void Awake() override;

    bool Serves(TipIgri kind) const override { return kind == TipIgri::SKOLKO; }
    void SetUp(Proverka& quiz) override;
    void Pose(Proverka& quiz, TipIgri kind) override;
    void RepeatInstruction(Proverka& quiz, TipIgri kind) override;
    void CancelPending(Proverka& quiz) override;
    void ResetAfterStop(Proverka& quiz) override;

    void IgraSkolko();     // poses the task
    void ScritFrukti();    // "hide the fruit" (and give the slots of this task their fruit)
    void PokazatFrukti();  // "show the fruit", one after another
    // "Get the wrong sprites": draws two wrong digits, fills cifra1 to cifra3; needs otvet and
    // pravilniKubik first.
    void PoluchitNePravilnieSprayti(SpritePath& sluchSprite1, SpritePath& sluchSprite2);
    void OzvuchitPochitaySkolok();  // "say: count how many", input opening at its end
    void DostaviliKubik1();         // "delivered cube 1": its bee lets go and flies off
    void DostaviliKubik2();
    void DostaviliKubik3();
    void Kubik1Click();
    void Kubik2Click();
    void Kubik3Click();
    void ScaleKubik(GameObject& kubik);                            // the tap pulse of a cube
    void Pravilno(int nomerKubika, int cifra, GameObject& kubik);  // "is it right": judges a tap
    void NajaliZadachaText();                                      // "pressed the task text"

    static constexpr int kMaxFrukti = 8;
    static constexpr float kPopTime = 0.3f, kPopStep = 0.2f;

private:
    void Dostavili(Ref<GameObject>& bee, Vec3 exit);
    void KubikClick(int n);
    Ref<GameObject>& Kubik(int n);
    Ref<GameObject>& Bee(int n);

    Ref<Proverka> quiz_;
    Ref<SpriteRenderer> kubik1Renderer, kubik2Renderer, kubik3Renderer;
};

}  // namespace zentik
