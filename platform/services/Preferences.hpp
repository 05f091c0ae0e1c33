// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Stored preferences: integers and texts by key, kept in one JSON file in the data folder.
// Every change is written at once, atomically. A damaged file is moved aside (".damaged", or
// ".damaged.N" when that is taken) and the defaults are used: a parent's settings may be lost to
// a broken disk, the game never is. Texts that are not UTF-8 are stored with U+FFFD in their place.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace zentik {

class Preferences {
public:
    Preferences();
    ~Preferences();

    // Reads the file (missing: empty). Call again after changing the data folder.
    void Open(const std::string& file);
    const std::string& file() const { return file_; }

    bool HasKey(const std::string& key) const;
    int GetInt(const std::string& key, int fallback = 0) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    void SetInt(const std::string& key, int value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);

private:
    void Save(const std::string& key);
    std::string file_;
    // An object; held by pointer so that this header needs only the JSON forward declaration.
    std::unique_ptr<nlohmann::json> values_;
};

}  // namespace zentik
