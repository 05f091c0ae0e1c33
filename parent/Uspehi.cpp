// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "parent/Uspehi.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "frame/Chasy.hpp"
#include "platform/core/World.hpp"
#include "platform/render/Canvas.hpp"
#include "platform/render/Image.hpp"
#include "platform/scene/SceneBuilder.hpp"
#include "platform/services/Localization.hpp"
#include "platform/services/Preferences.hpp"
#include "platform/services/SystemServices.hpp"

namespace zentik {

// Fills and drives a progress page: right and wrong answers for the digits 0 to 9, the digits most
// often mistaken, play time over the last seven days, and the daily play limit. Zapolnit redraws
// the whole page from Dnevnik, and runs on opening, after the diary is cleared and when the
// language changes while the page is up. Rows and bars are cloned from a model object on the first
// fill and reused afterwards, so later fills only change their contents. The limit label is also
// refreshed on its own, with the page closed.
ZENTIK_REGISTER(Uspehi) {
    t.field("okno", &Uspehi::okno)
        .field("stroka", &Uspehi::stroka)
        .field("spisok", &Uspehi::spisok)
        .field("shagStroki", &Uspehi::shagStroki)
        .field("dlinaPolosi", &Uspehi::dlinaPolosi)
        .field("stolbik", &Uspehi::stolbik)
        .field("grafik", &Uspehi::grafik)
        .field("shagStolbika", &Uspehi::shagStolbika)
        .field("visotaStolbika", &Uspehi::visotaStolbika)
        .field("putaetText", &Uspehi::putaetText)
        .field("podtverdit", &Uspehi::podtverdit)
        .field("limitText", &Uspehi::limitText)
        .field("cveta", &Uspehi::cveta)
        .method("Otkrit", &Uspehi::Otkrit)
        .method("Zakrit", &Uspehi::Zakrit)
        .method("NajaliOchistit", &Uspehi::NajaliOchistit)
        .method("NajaliDa", &Uspehi::NajaliDa)
        .method("NajaliNet", &Uspehi::NajaliNet)
        .method("NajaliLimit", &Uspehi::NajaliLimit);
}

namespace {

// Replaces every "{i}" by args[i], so "{0} right, {1} wrong" with 3 and 1 gives "3 right, 1
// wrong". The search goes on behind the inserted text, so an argument that contains its own mark
// does not loop for ever. Marks without an argument stay in the text.
std::string Format(std::string text, const std::vector<std::string>& args) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string mark = "{" + std::to_string(i) + "}";
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + args[i].size()))
            text.replace(at, mark.size(), args[i]);
    }
    return text;
}

void SetText(GameObject* o, const std::string& text) {
    if (!o) return;
    if (auto* t = o->GetComponent<Text>()) t->SetText(text);
}

// A width of zero or less also deactivates the object, and a later positive width brings it back.
void SetWidth(GameObject* o, float width) {
    if (!o) return;
    if (auto* r = o->GetComponent<RectTransform>()) r->size.x = width;
    o->SetActive(width > 0);
}

void SetHeight(GameObject* o, float height) {
    if (!o) return;
    if (auto* r = o->GetComponent<RectTransform>()) r->size.y = height;
    o->SetActive(height > 0);
}

// Day of the week of a "YYYY-MM-DD" key, 0 = Sunday.
int Weekday(const std::string& key) {
    // mktime works out tm_wday from the other fields. It wants years since 1900 and months from 0,
    // so month 3 is stored as 2.
    std::tm t{};
    int y = 0, m = 0, d = 0;
    // A key that does not parse counts as Sunday.
    if (std::sscanf(key.c_str(), "%d-%d-%d", &y, &m, &d) != 3) return 0;
    t.tm_year = y - 1900;
    t.tm_mon = m - 1;
    t.tm_mday = d;
    // Noon, with daylight saving left for the library to decide, keeps a one-hour clock change
    // from moving the result to a neighbouring day.
    t.tm_hour = 12;
    t.tm_isdst = -1;
    std::mktime(&t);
    return t.tm_wday;
}

// Empty items between commas are kept, so positions hold, but nothing follows a trailing comma:
// "a,,b," gives "a", "" and "b". An empty list gives no items.
std::vector<std::string> Split(const std::string& list) {
    std::vector<std::string> out;
    std::stringstream in(list);
    for (std::string item; std::getline(in, item, ',');) out.push_back(item);
    return out;
}

}  // namespace

void Uspehi::Start() { PokazatLimit(); }

void Uspehi::OnEnable() {
    // An open page holds translated text throughout and is refilled; a closed one gets that from
    // Otkrit, so only the limit label is renewed. The callback holds a bare `this`, so it must be
    // removed before the component goes away.
    world().localization().AddListener(this, [this](const std::string&) {
        GameObject* page = okno.get();
        if (page && page->activeSelf())
            Zapolnit();
        else
            PokazatLimit();
    });
}

void Uspehi::OnDisable() { world().localization().RemoveListener(this); }

void Uspehi::OnDestroy() { world().localization().RemoveListener(this); }

std::string Uspehi::Phrase(const std::string& name, const std::string& fallback) const {
    auto text = world().localization().Text(name);
    return text ? *text : fallback;
}

// Up to three digits, most wrong answers first; digits without a mistake are left out. The stable
// sort leaves the smaller digit first on a tie: with wrong counts of 2 for 1, 2 for 3, 5 for 7 and
// 1 for 9 the result is 7, 1, 3.
std::vector<int> Uspehi::Putaet(const std::array<Dnevnik::Otvety, 10>& totals) {
    std::vector<int> digits;
    for (int i = 0; i < 10; ++i)
        if (totals[i].wrong > 0) digits.push_back(i);
    std::stable_sort(digits.begin(), digits.end(), [&](int a, int b) { return totals[a].wrong > totals[b].wrong; });
    if (digits.size() > 3) digits.resize(3);
    return digits;
}

// Filled before it is shown, so the page does not appear with the numbers of its last opening.
void Uspehi::Otkrit() {
    Zapolnit();
    if (GameObject* w = okno.get()) w->SetActive(true);
}

void Uspehi::Zakrit() {
    // The confirming question is closed too; otherwise it would still be up at the next opening.
    if (GameObject* q = podtverdit.get()) q->SetActive(false);
    if (GameObject* w = okno.get()) w->SetActive(false);
}

void Uspehi::NajaliOchistit() {
    if (GameObject* q = podtverdit.get()) q->SetActive(true);
}

void Uspehi::NajaliDa() {
    Dnevnik::Get().Clear();
    if (GameObject* q = podtverdit.get()) q->SetActive(false);
    Zapolnit();
}

void Uspehi::NajaliNet() {
    if (GameObject* q = podtverdit.get()) q->SetActive(false);
}

void Uspehi::NajaliLimit() {
    const int now = Chasy::LimitMinutes(world());
    auto it = std::find(kLimiti.begin(), kLimiti.end(), now);
    // Steps to the next entry of kLimiti and wraps from the last to the first. A current limit
    // that is not in the list also goes to the first.
    const int next = it == kLimiti.end() || it + 1 == kLimiti.end() ? kLimiti.front() : *(it + 1);
    world().preferences().SetInt("playTimeLimitMinutes", next);
    PokazatLimit();
}

void Uspehi::PokazatLimit() {
    Text* label = limitText.get();
    if (!label) return;
    const int minutes = Chasy::LimitMinutes(world());
    // Zero minutes means no limit. Otherwise the texts nest: 30 becomes "30 min", which then fills
    // "{0}" of the label.
    const std::string value = minutes == 0 ? Phrase("limitOff", "no limit")
                                           : Format(Phrase("limitMinutes", "{0} min"), {std::to_string(minutes)});
    label->SetText(Format(Phrase("limitLabel", "Play time a day: {0}"), {value}));
}

void Uspehi::Zapolnit() {
    PokazatLimit();
    Dnevnik& diary = Dnevnik::Get();
    const auto totals = diary.QuizTotals();

    // The ten rows, made once from their model.
    if (stroki_.empty())
        if (const GameObject* model = stroka.get(); model && spisok.get())
            for (int i = 0; i < 10; ++i)
                if (GameObject* row = Instantiate(*model, spisok.get(), std::nullopt, "stroka" + std::to_string(i))) {
                    // Row i lies i steps from the model along y, so row 0 covers the model's own
                    // place.
                    row->transform.localPosition = model->transform.localPosition - Vec3{0, shagStroki * i, 0};
                    // Shows the clone even when the model itself is kept inactive.
                    row->SetActive(true);
                    stroki_.push_back(row->ref());
                }
    const std::string neProbovali = Phrase("progressNeProbovali", "not tried yet");
    const std::string otvety = Phrase("progressOtvety", "{0} right, {1} wrong");
    for (int i = 0; i < static_cast<int>(stroki_.size()); ++i) {
        GameObject* row = stroki_[i].get();
        if (!row) continue;
        const Color colour = i < static_cast<int>(cveta.size()) ? cveta[i] : Color{0.3f, 0.3f, 0.3f, 1};
        if (GameObject* digit = row->FindChild("cifra")) {
            SetText(digit, std::to_string(i));
            if (auto* t = digit->GetComponent<Text>()) t->color = colour;
        }
        const Dnevnik::Otvety& o = totals[i];
        GameObject* fill = row->FindChild("polosa/zalivka");
        if (fill)
            if (auto* img = fill->GetComponent<Image>()) img->color = colour;
        // Rounded to whole units, so a length under 0.5 becomes 0 and SetWidth hides the fill.
        SetWidth(fill, std::round(Uverennost(o) * dlinaPolosi));
        SetText(row->FindChild("nadpis"), o.right + o.wrong == 0
                                              ? neProbovali
                                              : Format(otvety, {std::to_string(o.right), std::to_string(o.wrong)}));
    }

    if (Text* t = putaetText.get()) {
        std::string digits;
        for (int d : Putaet(totals)) digits += (digits.empty() ? "" : ", ") + std::to_string(d);
        t->SetText(digits.empty() ? Phrase("progressNetOshibok", "No mix-ups so far.")
                                  : Format(Phrase("progressPutaet", "Most often mixed up: {0}"), {digits}));
    }

    // The last seven days, today last.
    if (stolbiki_.empty())
        if (const GameObject* model = stolbik.get(); model && grafik.get())
            for (int i = 0; i < 7; ++i)
                if (GameObject* bar = Instantiate(*model, grafik.get(), std::nullopt, "stolbik" + std::to_string(i))) {
                    bar->transform.localPosition = model->transform.localPosition + Vec3{shagStolbika * i, 0, 0};
                    bar->SetActive(true);
                    stolbiki_.push_back(bar->ref());
                }
    // Taken once, so the minutes and the day names below refer to the same seven days even if
    // midnight passes during the fill.
    const std::string today = Dnevnik::DayKey(world().system().LocalNow());
    std::array<int, 7> minutes{};
    // Index 0 is six days ago and index 6 is today. Seconds round to the nearest minute: 89 s
    // gives 1, 90 s gives 2, and under 30 s counts as 0.
    for (int i = 0; i < 7; ++i)
        minutes[i] = static_cast<int>(std::lround(diary.Day(Dnevnik::DaysBefore(today, 6 - i)).seconds / 60.0));
    // The scale covers at least 10 minutes, so a week whose longest day is 4 minutes fills only
    // 4/10 of the height instead of all of it.
    const int longest = std::max(10, *std::max_element(minutes.begin(), minutes.end()));
    const std::vector<std::string> dni = Split(Phrase("dniNedeli", "Sun,Mon,Tue,Wed,Thu,Fri,Sat"));
    for (int i = 0; i < static_cast<int>(stolbiki_.size()); ++i) {
        GameObject* bar = stolbiki_[i].get();
        if (!bar) continue;
        // A played day is at least 6 high to stay visible: with a full height of 100 and a longest
        // day of 60 minutes, 2 minutes would give 3.3 and get 6. A day with 0 minutes gets no bar,
        // only its number.
        const float h =
            minutes[i] > 0
                ? std::max(6.0f, visotaStolbika * static_cast<float>(minutes[i]) / static_cast<float>(longest))
                : 0.0f;
        SetHeight(bar->FindChild("zalivka"), std::round(h));
        if (GameObject* number = bar->FindChild("chislo")) {
            number->transform.localPosition.y = h + 8;
            SetText(number, std::to_string(minutes[i]));
        }
        const int wd = Weekday(Dnevnik::DaysBefore(today, 6 - i));
        // The translated list has to start with Sunday to match Weekday; a day beyond its end gets
        // an empty label.
        SetText(bar->FindChild("den"), wd < static_cast<int>(dni.size()) ? dni[wd] : "");
    }
}

}  // namespace zentik
