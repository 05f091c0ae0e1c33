// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/Dnevnik.hpp"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/core/JsonText.hpp"
#include "platform/core/Log.hpp"
#include "platform/files/Files.hpp"
#include "platform/services/SystemServices.hpp"

namespace zentik {

namespace {

using nlohmann::json;

bool Count(const json& v, int& out) {
    if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 1'000'000'000) return false;
    out = static_cast<int>(v.get<long long>());
    return true;
}

// A digit as the file writes it: "0" to "9".
int DigitKey(const std::string& k) { return k.size() == 1 && k[0] >= '0' && k[0] <= '9' ? k[0] - '0' : -1; }

bool ReadDay(const json& d, Dnevnik::Den& day) {
    if (!d.is_object()) return false;
    for (const auto& [field, v] : d.items()) {
        if (field == "seconds") {
            int s = 0;
            if (!Count(v, s)) return false;
            day.seconds = s;
        } else if (field == "extraMinutes") {
            if (!Count(v, day.extraMinutes)) return false;
        } else if (field == "levels") {
            if (!v.is_object()) return false;
            for (const auto& [k, n] : v.items())
                if (DigitKey(k) < 0 || !Count(n, day.levels[DigitKey(k)])) return false;
        } else if (field == "quiz") {
            if (!v.is_object()) return false;
            for (const auto& [k, a] : v.items()) {
                const int digit = DigitKey(k);
                if (digit < 0 || !a.is_object()) return false;
                for (const auto& [which, n] : a.items()) {
                    Dnevnik::Otvety& o = day.quiz[digit];
                    if (which != "right" && which != "wrong") return false;
                    if (!Count(n, which == "right" ? o.right : o.wrong)) return false;
                }
            }
        }
        // Other fields are a later version's: read past them.
    }
    return true;
}

bool IsDayKey(const std::string& k) {
    int y = 0, m = 0, d = 0;
    char tail = 0;
    return k.size() == 10 && std::sscanf(k.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) == 3 && m >= 1 && m <= 12 &&
           d >= 1 && d <= 31;
}

json WriteDay(const Dnevnik::Den& day) {
    json d = json::object();
    d["seconds"] = static_cast<long long>(std::floor(day.seconds));
    json levels = json::object();
    for (int i = 0; i < 10; ++i)
        if (day.levels[i]) levels[std::to_string(i)] = day.levels[i];
    d["levels"] = levels;
    json quiz = json::object();
    for (int i = 0; i < 10; ++i)
        if (day.quiz[i].right || day.quiz[i].wrong)
            quiz[std::to_string(i)] = {{"right", day.quiz[i].right}, {"wrong", day.quiz[i].wrong}};
    d["quiz"] = quiz;
    if (day.extraMinutes) d["extraMinutes"] = day.extraMinutes;
    return d;
}

}  // namespace

Dnevnik& Dnevnik::Get() {
    static Dnevnik diary;
    if (diary.folder_ != files::DataFolder()) {
        const std::string file = files::DataPath("progress.json");
        // The last seconds of the folder being left, unless that folder is gone (a test's).
        if (!diary.file_.empty() && files::Exists(std::filesystem::path(diary.file_).parent_path().string()))
            diary.Save();
        diary.Open(file);
        diary.folder_ = files::DataFolder();
    }
    return diary;
}

void Dnevnik::Open(const std::string& file) {
    file_ = file;
    folder_.reset();
    days_.clear();
    text_.clear();
    dirty_ = false;
    unsaved_ = 0;
    files::RemoveStaleTemporaries(file);
    auto text = files::ReadText(file);
    if (!text) return;
    auto parsed = ParseJson(*text);
    bool valid = parsed && parsed->is_object() && parsed->contains("days") && (*parsed)["days"].is_object();
    if (valid)
        for (const auto& [key, d] : (*parsed)["days"].items()) {
            Den day;
            if (!IsDayKey(key) || !ReadDay(d, day)) {
                valid = false;
                break;
            }
            days_[key] = day;
        }
    if (!valid) {
        days_.clear();
        files::SetAside(file, "progress file");
    }
}

std::string Dnevnik::DayKey(const std::tm& t) {
    char text[32];  // room for any int in each field: an optimised build warns that 16 could truncate
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    return text;
}

const std::string& Dnevnik::Today(const SystemServices& system) {
    // The day [from, until) the key was made for. Its ends are local midnights, found by the
    // calendar (a change of summer time makes a day of 23 or 25 hours).
    struct Cached {
        std::time_t from = 1, until = 0;  // empty: made at the first call
        std::string key;
    };
    static Cached today;
    const std::time_t now = system.Now();
    if (now >= today.from && now < today.until) return today.key;
    std::tm t{};
    localtime_r(&now, &t);
    today.key = DayKey(t);
    std::tm midnight = t;
    midnight.tm_hour = midnight.tm_min = midnight.tm_sec = 0;
    midnight.tm_isdst = -1;
    std::tm next = midnight;
    next.tm_mday += 1;
    today.from = std::mktime(&midnight);
    today.until = std::mktime(&next);
    // Where the calendar cannot say (a midnight that is not there in some zones), this second only.
    if (today.from == static_cast<std::time_t>(-1) || today.until == static_cast<std::time_t>(-1) ||
        !(today.from <= now && now < today.until)) {
        today.from = now;
        today.until = now + 1;
    }
    return today.key;
}

std::string Dnevnik::DaysBefore(const std::string& key, int n) {
    int y = 0, m = 0, d = 0;
    if (!IsDayKey(key) || std::sscanf(key.c_str(), "%d-%d-%d", &y, &m, &d) != 3) return key;
    // Noon, so that a change of summer time never moves the date.
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = m - 1;
    t.tm_mday = d - n;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    std::mktime(&t);
    return DayKey(t);
}

const Dnevnik::Den& Dnevnik::Day(const std::string& key) {
    static const Den none;
    auto it = days_.find(key);
    return it == days_.end() ? none : it->second;
}

Dnevnik::Den& Dnevnik::Edit(const std::string& key) {
    text_.erase(key);
    const bool fresh = !days_.count(key);
    Den& day = days_[key];
    if (fresh) Trim(key);
    return day;
}

// Only the last kDays days up to the newest one written: older ones go, and so do the oldest
// when a clock set back and forth left more entries than that.
void Dnevnik::Trim(const std::string& newest) {
    const std::string oldest = DaysBefore(newest, kDays - 1);
    for (auto it = days_.begin(); it != days_.end();) it = it->first < oldest ? days_.erase(it) : std::next(it);
    // The day being written stays, even when a clock set back makes it the oldest.
    while (days_.size() > static_cast<size_t>(kDays))
        days_.erase(days_.begin()->first == newest ? std::next(days_.begin()) : days_.begin());
    std::erase_if(text_, [this](const auto& entry) { return !days_.count(entry.first); });
}

void Dnevnik::AddSeconds(const std::string& key, double seconds) {
    if (!(seconds > 0)) return;
    Edit(key).seconds += seconds;
    dirty_ = true;
    unsaved_ += seconds;
    if (unsaved_ >= kSaveEvery) {
        Save();
        unsaved_ = 0;  // a failed write is tried again a while later, not every frame
    }
}

void Dnevnik::CountLevel(const std::string& key, int digit) {
    if (digit < 0 || digit > 9) return;
    Edit(key).levels[digit] += 1;
    dirty_ = true;
}

void Dnevnik::CountAnswer(const std::string& key, int digit, bool right) {
    if (digit < 0 || digit > 9) return;
    Otvety& o = Edit(key).quiz[digit];
    (right ? o.right : o.wrong) += 1;
    dirty_ = true;
}

void Dnevnik::AddMinutes(const std::string& key, int minutes) {
    Edit(key).extraMinutes += minutes;
    dirty_ = true;
    Save();
}

void Dnevnik::Clear() {
    days_.clear();
    text_.clear();
    dirty_ = true;
    Save();
}

void Dnevnik::Save() {
    if (!dirty_ || file_.empty()) return;
    // Only the days that changed are written out again; the others keep their text (a
    // save during play makes today's alone).
    std::string text = "{\"days\": {";
    for (const auto& [key, day] : days_) {
        std::string& written = text_[key];
        if (written.empty()) written = DumpJson(WriteDay(day));
        if (text.back() != '{') text += ",\n ";
        text += DumpJson(key) + ": " + written;
    }
    text += "}}\n";
    if (!files::WriteText(file_, text)) {
        LogError("progress not saved to " + file_);
        return;  // tried again at the next change
    }
    dirty_ = false;
    unsaved_ = 0;
}

std::array<Dnevnik::Otvety, 10> Dnevnik::QuizTotals() const {
    std::array<Otvety, 10> total{};
    for (const auto& [key, day] : days_)
        for (int i = 0; i < 10; ++i) {
            total[i].right += day.quiz[i].right;
            total[i].wrong += day.quiz[i].wrong;
        }
    return total;
}

}  // namespace zentik
