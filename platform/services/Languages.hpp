// SPDX-FileCopyrightText: 2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The languages the game speaks, one entry each, in the order the language button goes through
// them; the first is the one the game starts in and falls back to. Whatever the game decides by
// language (the --lang option, the choice from the system's locale, the date form, the support
// mail, the letters game's promo) reads it here. Adding a language: docs/content.md.
#include <string>
#include <string_view>
#include <vector>

namespace zentik {

// How a date and time are written ("Date and time" in SystemServices.hpp).
enum class DateForm {
    MonthFirst,  // "1/5/2027 3:04:05 PM"
    DayFirst,    // "05.01.2027 15:04:05"
};

// The words the support mail is written in: the support reads these two.
enum class MailForm { English, Russian };

struct Language {
    std::string code;  // "en": --lang takes it beside the name
    // "English": the key of the phrase tables, the scenes, settings.json (catalogueUrl) and the
    // saved preference. Never change a name that shipped: players' settings hold it.
    std::string name;
    // Locale names that choose it ("ru" takes "ru_RU.UTF-8" and "ru"), from the locale or from
    // gettext's LANGUAGE list.
    std::vector<std::string> localePrefixes;
    DateForm dates = DateForm::MonthFirst;
    MailForm mail = MailForm::English;
    // The letters game of the same maker speaks only this language: its promo button slides in.
    bool promotesLettersGame = false;
    // The voice's folder under an asset root, voice/<folder>/<clip>.ogg; the voice script
    // (assets/voice/lines.json) keys its voices and lines on it.
    std::string voiceFolder;
};

// Every language, in the button's order.
const std::vector<Language>& Languages();
// The first entry: the game's language when none is known.
const Language& DefaultLanguage();
// The entry of this exact name, or null (an unknown name: the scenes' own words, the default's forms).
const Language* LanguageNamed(std::string_view name);
// The entry this name or code stands for, in any case ("russian", "UK"), or null.
const Language* LanguageGiven(std::string_view nameOrCode);
// The one after `name` in the button's order; after the last, or after an unknown name, the first.
const Language& NextLanguage(std::string_view name);
// The entry whose locale prefix `locale` starts with, or null.
const Language* LanguageOfLocale(std::string_view locale);
// "English, Russian or Ukrainian (or en, ru, uk)": the languages as a person types them.
std::string LanguageChoices();

}  // namespace zentik
