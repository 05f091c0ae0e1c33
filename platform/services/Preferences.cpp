// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/services/Preferences.hpp"

#include <nlohmann/json.hpp>

#include "platform/core/JsonText.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Trace.hpp"
#include "platform/files/Files.hpp"

namespace zentik {

// Keeps the preferences as one JSON object in memory and mirrors it to a file. Open() replaces the
// object with the file's contents; each setter and DeleteKey() changes it and then calls Save(),
// which traces the change and rewrites the whole file. Before Open() names a file, changes live in
// memory only.
Preferences::Preferences() : values_(std::make_unique<nlohmann::json>(nlohmann::json::object())) {}
Preferences::~Preferences() = default;

void Preferences::Open(const std::string& file) {
    file_ = file;
    *values_ = nlohmann::json::object();
    files::RemoveStaleTemporaries(file);
    auto text = files::ReadText(file);
    if (!text) return;
    auto parsed = ParseJson(*text);
    bool valid = parsed && parsed->is_object();
    // One value of another kind, such as true or 1.5, condemns the whole file. values_ is replaced
    // only after all have passed, so a refused file leaves it empty.
    if (valid)
        for (auto& [k, v] : parsed->items())
            if (!v.is_number_integer() && !v.is_string()) valid = false;
    if (!valid) {
        files::SetAside(file, "preferences file");
        return;
    }
    *values_ = std::move(*parsed);
}

bool Preferences::HasKey(const std::string& key) const { return values_->contains(key); }

int Preferences::GetInt(const std::string& key, int fallback) const {
    auto it = values_->find(key);
    // A value stored as a text gives the fallback too, with no conversion.
    return it != values_->end() && it->is_number_integer() ? it->get<int>() : fallback;
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback) const {
    auto it = values_->find(key);
    return it != values_->end() && it->is_string() ? it->get<std::string>() : fallback;
}

void Preferences::SetInt(const std::string& key, int value) {
    (*values_)[key] = value;
    Save(key);
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    (*values_)[key] = value;
    Save(key);
}

void Preferences::DeleteKey(const std::string& key) {
    values_->erase(key);
    Save(key);
}

void Preferences::Save(const std::string& key) {
    // Read through a const reference, so that looking up a deleted key cannot insert it again.
    const nlohmann::json& values = *values_;
    Trace::Emit("pref", {{"key", key}, {"value", values.contains(key) ? values[key] : nlohmann::json()}});
    if (file_.empty()) return;
    // When writing fails, the new value still holds in memory for this run.
    if (!files::WriteText(file_, DumpJson(*values_, 2))) LogError("preferences not saved to " + file_);
}

}  // namespace zentik
