// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/services/Localization.hpp"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/core/JsonText.hpp"
#include "platform/core/Log.hpp"
#include "platform/files/Files.hpp"
#include "platform/services/Languages.hpp"

namespace zentik {

// Keeps phrases by language, each with a text, an asset or both, and the current language they are
// looked up in. Tables flow from LoadTables() through AddTable() to Set(), which merges them;
// Text() and Asset() then read through Find(). Changing the language leaves the phrases alone and
// only calls the listeners. The static functions choose a starting language from a locale or the
// environment but do not set it.
Localization::Localization() : language_(DefaultLanguage().name) {}

std::vector<std::string> Localization::LoadTables(const std::vector<std::string>& roots) {
    std::vector<std::string> problems;
    for (const auto& root : roots) {
        const std::filesystem::path dir = std::filesystem::path(root) / "localization";
        std::error_code ec;
        // A root without a localization folder is normal and is not reported.
        if (!std::filesystem::is_directory(dir, ec)) continue;
        std::vector<std::filesystem::path> files;
        for (auto& e : std::filesystem::directory_iterator(dir, ec))
            if (e.path().extension() == ".json") files.push_back(e.path());
        // Directory order is unspecified, so sorting makes the merge repeatable. Later files and
        // later roots overwrite earlier ones here, the reverse of Resources::Resolve(), where the
        // first root wins.
        std::sort(files.begin(), files.end());
        for (auto& f : files) {
            auto text = files::ReadText(f.string());
            if (!text) {
                problems.push_back(f.string() + ": cannot read");
                continue;
            }
            auto p = AddTable(*text, f.string());
            problems.insert(problems.end(), p.begin(), p.end());
        }
    }
    return problems;
}

std::vector<std::string> Localization::AddTable(const std::string& json, const std::string& source) {
    std::vector<std::string> problems;
    std::string why;
    auto parsed = ParseJson(json, &why);
    if (!parsed) {
        problems.push_back(source + ": not a localization table: " + why);
        return problems;
    }
    const nlohmann::json& doc = *parsed;
    if (!doc.is_object() || !doc.contains("phrases") || !doc["phrases"].is_object()) {
        problems.push_back(source + ": not a localization table ({\"phrases\": {...}})");
        return problems;
    }
    // Each entry stands alone: a bad one is reported and skipped, and the good ones before and
    // after it are still merged.
    for (auto& [phrase, langs] : doc["phrases"].items()) {
        if (!langs.is_object()) {
            problems.push_back(source + ": phrase '" + phrase + "' is not an object of languages");
            continue;
        }
        for (auto& [lang, value] : langs.items()) {
            Entry e;
            if (value.is_object()) {
                if (value.contains("text") && value["text"].is_string()) e.text = value["text"].get<std::string>();
                if (value.contains("asset") && value["asset"].is_string()) e.asset = value["asset"].get<std::string>();
            }
            // A "text" or "asset" that is not a string counts as absent, so it is reported only
            // when the other is missing too.
            if (!e.text && !e.asset) {
                problems.push_back(source + ": phrase '" + phrase + "' in " + lang + " has neither text nor asset");
                continue;
            }
            Set(phrase, lang, std::move(e));
        }
    }
    return problems;
}

void Localization::Set(const std::string& phrase, const std::string& language, Entry entry) {
    // Merges field by field: if one table gives a phrase its text and a later one only its asset,
    // the entry ends with both. An empty field never clears a stored one.
    Entry& slot = phrases_[phrase][language];
    if (entry.text) slot.text = std::move(entry.text);
    if (entry.asset) slot.asset = std::move(entry.asset);
}

void Localization::SetLanguage(const std::string& language) {
    // A name that is no text at all (not UTF-8, empty, control characters: a damaged preference,
    // a stray script line) cannot name a language; it is the one the game starts in.
    bool wellFormed = !language.empty() && language.size() <= 64 && IsUtf8(language);
    // The bytes must be unsigned. Where char is signed, the bytes of non-ASCII UTF-8 letters are
    // negative and would fall below 0x20, refusing names in other scripts.
    for (unsigned char c : language)
        if (c < 0x20 || c == 0x7F) wellFormed = false;
    if (!wellFormed) LogWarning("language name is not a readable name; using " + DefaultLanguage().name);
    language_ = wellFormed ? language : DefaultLanguage().name;
    // The loop runs over a copy, so a listener may add or remove listeners while it is called. One
    // removed during the round is still called in it. Listeners run even when the language is the
    // same as before.
    auto copy = listeners_;
    for (auto& [owner, f] : copy) f(language_);
}

void Localization::AddListener(const void* owner, std::function<void(const std::string&)> onChange) {
    listeners_.emplace_back(owner, std::move(onChange));
}

void Localization::RemoveListener(const void* owner) {
    // Removes every listener registered under this owner, not just one.
    std::erase_if(listeners_, [owner](auto& p) { return p.first == owner; });
}

const Localization::Entry* Localization::Find(const std::string& phrase, const std::string& language) const {
    auto it = phrases_.find(phrase);
    if (it == phrases_.end()) return nullptr;
    auto lt = it->second.find(language);
    // The pointer leads into phrases_, whose map nodes do not move when others are added. A later
    // Set() for the same phrase and language changes what it shows.
    return lt == it->second.end() ? nullptr : &lt->second;
}

std::optional<std::string> Localization::Text(const std::string& phrase) const {
    const Entry* e = Find(phrase, language_);
    // Empty both when the phrase has no entry in this language and when its entry holds only an
    // asset.
    return e ? e->text : std::nullopt;
}

std::optional<std::string> Localization::Asset(const std::string& phrase) const {
    const Entry* e = Find(phrase, language_);
    return e ? e->asset : std::nullopt;
}

const std::vector<std::string>& Localization::Languages() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Language& l : zentik::Languages()) out.push_back(l.name);
        return out;
    }();
    return names;
}

std::string Localization::LanguageFromLocale(const std::string& locale) {
    const Language* l = LanguageOfLocale(locale);
    return (l ? *l : DefaultLanguage()).name;
}

std::string Localization::LanguageFromEnvironment(const std::function<const char*(const char*)>& lookup) {
    auto get = [&lookup](const char* name) {
        const char* v = lookup(name);
        return std::string(v ? v : "");
    };
    // gettext ignores LANGUAGE when the locale is C (a program run with no language at all).
    std::string locale;
    // A variable set to an empty text counts as unset, so the next one is tried.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (locale = get(var); !locale.empty()) break;
    if (locale != "C" && locale != "POSIX") {
        const std::string list = get("LANGUAGE");
        size_t start = 0;
        // With "de:uk:en", "de" matches no entry, start moves to 3 and "uk" gives Ukrainian. After
        // the last entry, start becomes size + 1 and the loop ends. An empty list is one empty
        // entry, which matches nothing.
        while (start <= list.size()) {
            size_t end = list.find(':', start);
            if (end == std::string::npos) end = list.size();
            const std::string entry = list.substr(start, end - start);
            if (const Language* l = LanguageOfLocale(entry)) return l->name;
            start = end + 1;
        }
    }
    return LanguageFromLocale(locale);
}

}  // namespace zentik
