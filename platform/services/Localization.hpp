// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Localization: per phrase and language a text or an asset path (an audio clip, mostly).
// Tables are the JSON files localization/*.json under every asset root, merged in order:
//     { "phrases": { "naidicifru": { "English": {"text": "Find the digit"}, ... } } }
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zentik {

class Localization {
public:
    struct Entry {
        std::optional<std::string> text;
        std::optional<std::string> asset;
    };

    Localization();  // in the default language

    // Loads and merges every localization/*.json under the roots; returns the problems found
    // (a file that does not parse, a phrase without text and asset), one line each.
    std::vector<std::string> LoadTables(const std::vector<std::string>& roots);
    // Merges one table (the format above); `source` names it in problems.
    std::vector<std::string> AddTable(const std::string& json, const std::string& source);
    void Set(const std::string& phrase, const std::string& language, Entry entry);

    const std::string& language() const { return language_; }
    // Any readable name is accepted (an unknown language simply has no phrases, so the scenes show
    // their own English words); one that is empty, not UTF-8 or holds control characters becomes
    // the default language (Languages.hpp), with one log line. Listeners run after.
    void SetLanguage(const std::string& language);
    void AddListener(const void* owner, std::function<void(const std::string&)> onChange);
    void RemoveListener(const void* owner);

    std::optional<std::string> Text(const std::string& phrase) const;
    std::optional<std::string> Asset(const std::string& phrase) const;
    const Entry* Find(const std::string& phrase, const std::string& language) const;
    const std::map<std::string, std::map<std::string, Entry>>& phrases() const { return phrases_; }

    // The names of the languages' table (Languages.hpp), in its order: "English", "Russian", ...
    static const std::vector<std::string>& Languages();
    // By the table's locale prefixes: "ru_RU.UTF-8" → "Russian", "uk_UA" → "Ukrainian", anything
    // else → the default language, "English".
    static std::string LanguageFromLocale(const std::string& locale);
    // The user's language from the environment, the way gettext reads it: LANGUAGE first (a
    // list such as "uk:ru:en", whose first entry the game has a voice for wins), then the first
    // of LC_ALL, LC_MESSAGES and LANG that is set. `lookup` is getenv (tests hand their own).
    static std::string LanguageFromEnvironment(const std::function<const char*(const char*)>& lookup);

private:
    std::string language_;  // the default language (Languages.hpp) until one is set
    std::map<std::string, std::map<std::string, Entry>> phrases_;
    std::vector<std::pair<const void*, std::function<void(const std::string&)>>> listeners_;
};

}  // namespace zentik
