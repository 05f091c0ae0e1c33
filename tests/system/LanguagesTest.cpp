// SPDX-FileCopyrightText: 2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The languages' table: the names players' settings and the content key on, the button's
// order, and what a name, a code or a locale is taken for.
#include <gtest/gtest.h>

#include "platform/services/Languages.hpp"

namespace zentik::testing {
namespace {

// Pins the language table and the lookups built on it. Languages() is compared row by row with a
// hand-written copy, order included, because NextLanguage steps through that same order. The
// lookups by given text, by locale and by exact name answer null when nothing fits, whereas
// NextLanguage falls back to English.
TEST(Languages, TheTableHoldsTheShippedNamesAndFormsInTheButtonsOrder) {
    struct Row {
        const char* code;
        const char* name;
        DateForm dates;
        MailForm mail;
        bool promo;
    };
    const Row rows[] = {
        {"en", "English", DateForm::MonthFirst, MailForm::English, false},
        {"ru", "Russian", DateForm::DayFirst, MailForm::Russian, true},
        {"uk", "Ukrainian", DateForm::DayFirst, MailForm::English, false},
    };
    const auto& table = Languages();
    // Fatal on purpose: the loop below indexes rows by the table's size and would run past its end
    // if the table were longer.
    ASSERT_EQ(table.size(), std::size(rows));
    for (size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(table[i].code, rows[i].code);
        EXPECT_EQ(table[i].name, rows[i].name);
        EXPECT_EQ(table[i].voiceFolder, rows[i].name);  // voice/English/, as the voice maker writes
        EXPECT_EQ(table[i].dates, rows[i].dates);
        EXPECT_EQ(table[i].mail, rows[i].mail);
        EXPECT_EQ(table[i].promotesLettersGame, rows[i].promo);
    }
    EXPECT_EQ(DefaultLanguage().name, "English");
}

TEST(Languages, TheButtonGoesRoundAndAnUnknownNameStartsAgain) {
    const std::pair<const char*, const char*> steps[] = {
        {"English", "Russian"}, {"Russian", "Ukrainian"}, {"Ukrainian", "English"},
        {"Klingon", "English"}, {"", "English"},          {"russian", "English"},  // names are exact
    };
    for (auto [now, next] : steps) EXPECT_EQ(NextLanguage(now).name, next) << now;
}

TEST(Languages, NamesCodesAndLocales) {
    // A full name or a two-letter code is taken whatever its case, as "RUSSIAN" and "En" show.
    // Near misses are not: "r" does not stand for ru, nor "ukr" for uk.
    const std::pair<const char*, const char*> given[] = {
        {"English", "English"}, {"RUSSIAN", "Russian"}, {"uk", "Ukrainian"}, {"En", "English"},
        {"German", nullptr},    {"", nullptr},          {"ukr", nullptr},    {"r", nullptr},
    };
    for (auto [text, name] : given) {
        const Language* l = LanguageGiven(text);
        // Null on either side becomes "-", so a missing match is compared as text and never
        // dereferenced.
        EXPECT_EQ(l ? l->name : "-", name ? name : "-") << text;
    }
    // The language part decides; territory and encoding do not matter, so "ru_RU.UTF-8" and "ru"
    // both give Russian.
    const std::pair<const char*, const char*> locales[] = {
        {"ru_RU.UTF-8", "Russian"}, {"uk_UA", "Ukrainian"}, {"en_GB", "English"}, {"ru", "Russian"},
        {"de_DE.UTF-8", nullptr},   {"C", nullptr},         {"", nullptr},
    };
    for (auto [locale, name] : locales) {
        const Language* l = LanguageOfLocale(locale);
        EXPECT_EQ(l ? l->name : "-", name ? name : "-") << locale;
    }
    // Compares addresses: the lookup must point into the shared table, not at a copy.
    EXPECT_EQ(LanguageNamed("Russian"), &Languages()[1]);
    EXPECT_EQ(LanguageNamed("russian"), nullptr);
    EXPECT_EQ(LanguageChoices(), "English, Russian or Ukrainian (or en, ru, uk)");
}

}  // namespace
}  // namespace zentik::testing
