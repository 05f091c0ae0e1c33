// SPDX-FileCopyrightText: 2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/services/Languages.hpp"

#include <cctype>

namespace zentik {

// Holds the one table of languages and the lookups over it, by exact name, by typed name or code,
// by locale and by button order. The table is a constant built on the first call and kept until
// the program ends, so the pointers and references the lookups return stay valid. The order of
// entries matters: the first is the default, and it also decides the cycle and which locale prefix
// is tried first.
const std::vector<Language>& Languages() {
    static const std::vector<Language> table{
        {.code = "en",
         .name = "English",
         .localePrefixes = {"en"},
         .dates = DateForm::MonthFirst,
         .mail = MailForm::English,
         .promotesLettersGame = false,
         .voiceFolder = "English"},
        {.code = "ru",
         .name = "Russian",
         .localePrefixes = {"ru"},
         .dates = DateForm::DayFirst,
         .mail = MailForm::Russian,
         .promotesLettersGame = true,
         .voiceFolder = "Russian"},
        {.code = "uk",
         .name = "Ukrainian",
         .localePrefixes = {"uk"},
         .dates = DateForm::DayFirst,
         .mail = MailForm::English,
         .promotesLettersGame = false,
         .voiceFolder = "Ukrainian"},
    };
    return table;
}

const Language& DefaultLanguage() { return Languages().front(); }

const Language* LanguageNamed(std::string_view name) {
    for (const Language& l : Languages())
        if (l.name == name) return &l;
    return nullptr;
}

namespace {
bool SameLetters(std::string_view a, std::string_view b) {
    // Equal lengths are required before the loop, which indexes both texts with one counter.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
}  // namespace

const Language* LanguageGiven(std::string_view nameOrCode) {
    for (const Language& l : Languages())
        if (SameLetters(nameOrCode, l.name) || SameLetters(nameOrCode, l.code)) return &l;
    return nullptr;
}

const Language& NextLanguage(std::string_view name) {
    const auto& all = Languages();
    // The remainder wraps the last entry to the first: with three languages, index 2 gives (2 + 1)
    // % 3 = 0.
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].name == name) return all[(i + 1) % all.size()];
    return all.front();
}

const Language* LanguageOfLocale(std::string_view locale) {
    // The first match in table order wins, and case counts: "ru_RU.UTF-8" matches "ru", "RU"
    // matches nothing.
    for (const Language& l : Languages())
        for (const std::string& prefix : l.localePrefixes)
            if (locale.starts_with(prefix)) return &l;
    return nullptr;
}

std::string LanguageChoices() {
    const auto& all = Languages();
    std::string names, codes;
    for (size_t i = 0; i < all.size(); ++i) {
        // Nothing before the first name, " or " before the last, a comma before those between. The
        // codes get commas throughout.
        const char* between = i == 0 ? "" : i + 1 == all.size() ? " or " : ", ";
        names += between + all[i].name;
        codes += (i == 0 ? "" : ", ") + all[i].code;
    }
    return names + " (or " + codes + ")";
}

}  // namespace zentik
