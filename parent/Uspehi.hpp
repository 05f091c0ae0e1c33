// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Successes": the parents' progress page, opened from the about window (so only past the
// gate). For each digit, in its colour, how sure the child is: a bar filled by the share of
// quiz tasks answered right at the first tap (every wrong tap counts against it), with the
// counts written beside it, or "not tried yet"; the digits most often got wrong; the minutes
// played on each of the last 7 days as a small bar chart, today last. "Clear" empties the
// progress, only after a second confirmation in a window of its own.
//
// Also the daily play-time limit's control on the about window (`limitButton`): each tap takes
// the next of off, 15, 30, 45, 60 minutes, stored at once as playTimeLimitMinutes.
#include <array>
#include <string>
#include <vector>

#include "frame/Dnevnik.hpp"
#include "platform/core/Registry.hpp"
#include "platform/render/Text.hpp"

namespace zentik {

class Uspehi : public Component {
    ZENTIK_COMPONENT(Uspehi, Component)
public:
    Ref<GameObject> okno;        // "window": the page, inactive until the progress button
    Ref<GameObject> stroka;      // "row": the model of a digit's row (inactive); children cifra, zalivka, nadpis
    Ref<GameObject> spisok;      // "list": where the ten rows go, `shagStroki` apart from the top
    float shagStroki = 74;       // "row step", canvas pixels
    float dlinaPolosi = 520;     // "bar length" of a sure digit, canvas pixels
    Ref<GameObject> stolbik;     // "column": the model of a day's bar; children zalivka, chislo, den
    Ref<GameObject> grafik;      // "chart": where the seven columns go, `shagStolbika` apart
    float shagStolbika = 96;     // "column step", canvas pixels
    float visotaStolbika = 240;  // "column height" of the longest day, canvas pixels
    Ref<Text> putaetText;        // "mixes up": the digits most often got wrong
    Ref<GameObject> podtverdit;  // "confirm": the second question before clearing (inactive)
    Ref<Text> limitText;         // the limit's label on the about window
    std::vector<Color> cveta;    // "colours": one per digit, the palette's

    void Start() override;
    // A change of language writes the limit's label (and an open page) again.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Otkrit();          // "open": the progress button
    void Zakrit();          // "close": the page's close button, and the back key
    void NajaliOchistit();  // "pressed clear": asks again
    void NajaliDa();        // "pressed yes": the progress is emptied
    void NajaliNet();       // "pressed no": the question goes, nothing changes
    void NajaliLimit();     // the limit button: the next limit
    void Zapolnit();        // "fill": the page from the diary, in the current language

    // How sure the child is of `digit`, 0 to 1, and whether it was tried at all.
    static float Uverennost(const Dnevnik::Otvety& o) {
        const int n = o.right + o.wrong;
        return n > 0 ? static_cast<float>(o.right) / static_cast<float>(n) : 0.0f;
    }
    // The digits most often got wrong, at most three, most first (ties: the smaller digit).
    static std::vector<int> Putaet(const std::array<Dnevnik::Otvety, 10>& totals);
    // The limits in the order the button steps through them.
    static constexpr std::array<int, 5> kLimiti{0, 15, 30, 45, 60};

private:
    std::string Phrase(const std::string& name, const std::string& fallback) const;
    void PokazatLimit();  // the limit's label
    std::vector<Ref<GameObject>> stroki_, stolbiki_;
};

}  // namespace zentik
