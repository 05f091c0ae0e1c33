// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two comparison kinds of quiz task, "where are there more" and "where are there fewer": two
// groups of one picture side by side (1 to 7 each, never equal; the left group mirrored), each
// with a digit cube that shows its count. The pictures pop in one after another, a voice asks for
// the group with more (or fewer); a tapped group pulses and says its number, the right one is
// praised with a salute where the finger touched, the wrong one gets a try-again clip.
#include <vector>

#include "platform/core/Registry.hpp"
#include "platform/render/Textures.hpp"
#include "quiz/Zadacha.hpp"

namespace zentik {

// "Where more, where fewer": a component on the quiz object, beside `Proverka`. Its entry point is
// `IgraGdeBolsheMenshe` ("game where more or fewer"), for both kinds.
class GdeBolsheMenshe : public Component, public Zadacha {
    ZENTIK_COMPONENT(GdeBolsheMenshe, Component)
public:
    static constexpr int KolichestvoMashinok = 7;  // "number of cars": picture slots per group

    // Scene content.
    std::vector<SpritePath> mashinki;             // "little cars": the pictures compared, one per task, in turn
    std::vector<Ref<GameObject>> LevieKartinki;   // "left pictures": the left group's slots (shown mirrored)
    std::vector<Ref<GameObject>> PravieKartinki;  // "right pictures"
    Ref<GameObject> leviKubik;                    // "left cube": the left group's count
    Ref<GameObject> praviKubik;                   // "right cube"

    int mashinkiIndex = 0;       // the next task's picture; never reset
    int kolichestvoVLevom = 7;   // "how many in the left" group
    int kolichestvoVPravom = 7;  // "how many in the right" group

    static constexpr Vec3 leviScale{-1, 1, 1};            // a shown left picture: mirrored
    static constexpr Vec3 kubikScale{0.7f, 0.7f, 0.7f};   // a shown digit cube
    static constexpr Vec3 kubikScale2{0.8f, 0.8f, 0.8f};  // a digit cube as its group is tapped

    void Awake() override;

    bool Serves(TipIgri kind) const override { return kind == TipIgri::GDEBOLSHE || kind == TipIgri::GDEMENSHE; }
    void Pose(Proverka& quiz, TipIgri kind) override;
    void RepeatInstruction(Proverka& quiz, TipIgri kind) override;
    void CancelPending(Proverka& quiz) override;

    void IgraGdeBolsheMenshe();          // poses the task of the quiz's current kind
    void SkritMashinki();                // "hide the cars": every slot and both cubes at scale 0
    void PoluchitKolichestvoMashinok();  // "get the numbers of cars": 1 to 7, never equal
    void PomenyatSpraytiMashinok();      // "change the cars' pictures": the next picture, the cubes' digits
    void PokazatMashinki();              // "show the cars": they pop in one after another
    void OzvuchitGdeBolsheMenshe();      // "say where more or fewer", input opening at its end
    void LevayaGrupaClick();             // "left group tapped"
    void pravayaGrupaClick();            // "right group tapped"

    // Whether a tap on the left (or right) group answers the current task.
    bool Verno(bool levaya) const;

    static constexpr float kPopTime = 0.3f;    // seconds a picture takes to appear
    static constexpr float kPopStep = 0.2f;    // seconds between two pictures
    static constexpr float kPulseTime = 0.2f;  // seconds out, and again back

private:
    Routine NajaliLevuGrupu();     // "pressed the left group": judges the tap
    Routine NajaliPravuyuGrupu();  // "pressed the right group"
    Routine Najali(bool levaya);

    Ref<Proverka> quiz_;
};

}  // namespace zentik
