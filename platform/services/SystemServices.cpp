// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/services/SystemServices.hpp"

#include <sys/utsname.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "platform/core/Log.hpp"
#include "platform/core/Trace.hpp"
#include "platform/files/Files.hpp"
#include "platform/services/Languages.hpp"

namespace zentik {

namespace {
// The engine's own version: it moves when the engine's behaviour does, not with the app's.
constexpr const char* kEngineVersion = "1.0.0";

// Takes blanks, tabs and line ends off both ends: " ab\n" has first 1 and last 2, so two
// characters are kept. Text of nothing but blanks returns early, because substr with npos as its
// start would throw.
std::string Trim(std::string s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

// Centuries are leap only when divisible by 400: 2000 is, 1900 is not.
bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month runs from 1 to 12 and is not checked here; a caller must test it first, since it
// indexes the table directly.
int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// A language the table does not know writes dates as the default language does.
bool UsesDayFirst(const std::string& language) {
    const Language* l = LanguageNamed(language);
    return (l ? *l : DefaultLanguage()).dates == DateForm::DayFirst;
}

// A strict left-to-right reader: digits in a count range, then literal separators.
class Reader {
public:
    // Only a reference is kept, so the text must outlive the reader.
    explicit Reader(const std::string& s) : s_(s) {}
    // Takes at most maxDigits digits and fails when there are too few or when another digit
    // follows: Number(1, 2) on "123" reads 12, sees the 3 and fails. Even a failure moves the
    // position and writes out, so a caller has to stop at the first false.
    bool Number(int minDigits, int maxDigits, int& out) {
        int digits = 0, value = 0;
        while (pos_ < s_.size() && digits < maxDigits && s_[pos_] >= '0' && s_[pos_] <= '9') {
            value = value * 10 + (s_[pos_++] - '0');
            ++digits;
        }
        out = value;
        return digits >= minDigits && !(pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9');
    }
    // A mismatch leaves the position where it was, so the caller may try another literal at the
    // same place.
    bool Literal(std::string_view lit) {
        if (s_.compare(pos_, lit.size(), lit) != 0) return false;
        pos_ += lit.size();
        return true;
    }
    bool AtEnd() const { return pos_ == s_.size(); }

private:
    const std::string& s_;
    size_t pos_ = 0;
};
}  // namespace

bool SystemServices::SafeToOpen(const std::string& url) {
    if (url.empty() || url.size() > 2048) return false;
    // The bytes are taken as unsigned: with a signed char, the bytes of non-ASCII UTF-8 would be
    // negative and fall under the test for control characters and spaces.
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7F || c == '"' || c == '\'' || c == '\\' || c == '`' || c == '<' || c == '>')
            return false;
    return url.starts_with("https://") || url.starts_with("http://") || url.starts_with("mailto:");
}

void SystemServices::OpenURL(const std::string& url) {
    if (!SafeToOpen(url)) {
        LogWarning("not opening an address: only http, https and mailto addresses without spaces or quotes are opened");
        return;
    }
    // Traced before the opener is called, so a run without an opener still leaves the record; in
    // such a run nothing more happens and no warning is logged.
    Trace::Emit("url", {{"url", url}});
    if (opener_ && !opener_(url)) LogWarning("could not open " + url);
}

void SystemServices::Quit() {
    // Later calls leave no second trace.
    if (!quit_) Trace::Emit("quit");
    quit_ = true;
}

std::string SystemServices::appVersion() const { return ZENTIK_APP_VERSION; }

void SystemServices::LoadSettings(const std::string& builtInFile, const std::string& overrideFile) {
    settings_ = BuildSettings();
    // An empty name is treated like an unreadable file: the error is logged and loading goes on,
    // so the override can still be applied to the fresh settings.
    if (auto text = builtInFile.empty() ? std::nullopt : files::ReadText(builtInFile))
        for (const auto& problem : settings_.ApplyText(*text, builtInFile)) LogWarning(problem);
    else
        LogError("the game's settings file is missing (assets/settings.json): no store, mail or catalogue addresses");
    // Having no override is a normal case and is passed over without a log line.
    if (overrideFile.empty() || !files::Exists(overrideFile)) return;
    if (auto text = files::ReadText(overrideFile))
        for (const auto& problem : settings_.ApplyText(*text, overrideFile)) LogWarning(problem);
}

std::string SystemServices::StoreLink(const std::string& package, const std::string& source) const {
    // "%3D" is an encoded equals sign, which keeps "utm_source=..." together as the value of
    // referrer. Package "a.b" with source "c" ends in "?id=a.b&referrer=utm_source%3Dc". Both are
    // appended as given, without encoding.
    std::string link = storeOrigin() + "/store/apps/details?id=" + package;
    if (!source.empty()) link += "&referrer=utm_source%3D" + source;
    return link;
}
std::string SystemServices::engineVersion() const { return kEngineVersion; }

std::string SystemServices::operatingSystem() const {
    utsname u{};
    const std::string kernel = uname(&u) == 0 ? std::string(u.sysname) + " " + u.release : "Linux";
    std::ifstream in("/etc/os-release");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("PRETTY_NAME=", 0) == 0) {
            // 12 is the length of "PRETTY_NAME=".
            std::string v = Trim(line.substr(12));
            // Quotes come off only as a matching pair; the size test keeps a lone quote from
            // counting as both ends.
            if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
                v = v.substr(1, v.size() - 2);
            // An empty name does not end the search; if no line gives one, the kernel text alone
            // is returned.
            if (!v.empty()) return v + " (" + kernel + ")";
        }
    return kernel;
}

std::string SystemServices::deviceModel() const {
    std::ifstream in("/sys/devices/virtual/dmi/id/product_name");
    std::string model;
    // A file that cannot be read and a blank product name both fall through to the machine type
    // from uname.
    if (std::getline(in, model) && !(model = Trim(model)).empty()) return model;
    utsname u{};
    if (uname(&u) == 0) return std::string("PC ") + u.machine;
    return "PC";
}

// LocalNow and LocalNowText get their time through here, so a pinned clock holds for them too.
std::time_t SystemServices::Now() const { return fixedNow_ ? *fixedNow_ : std::time(nullptr); }

std::tm SystemServices::LocalNow() const {
    const std::time_t now = Now();
    std::tm t{};
    localtime_r(&now, &t);
    return t;
}

std::optional<std::time_t> SystemServices::LocalTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // A negative value lets mktime work out whether summer time applies on that date.
    t.tm_isdst = -1;
    // mktime rewrites t with the normalised date, so the request is kept to compare with. 30
    // February comes back as a day in March, the month differs, and the result is nullopt.
    // tm_isdst is left out of the comparison because mktime fills it in.
    const std::tm asked = t;
    const std::time_t at = std::mktime(&t);
    if (at == static_cast<std::time_t>(-1) || t.tm_year != asked.tm_year || t.tm_mon != asked.tm_mon ||
        t.tm_mday != asked.tm_mday || t.tm_hour != asked.tm_hour || t.tm_min != asked.tm_min ||
        t.tm_sec != asked.tm_sec)
        return std::nullopt;
    return at;
}

std::string SystemServices::FormatDateTime(const std::tm& t, const std::string& language) {
    char buf[64];
    if (UsesDayFirst(language)) {
        std::snprintf(buf, sizeof buf, "%02d.%02d.%04d %02d:%02d:%02d", t.tm_mday, t.tm_mon + 1, t.tm_year + 1900,
                      t.tm_hour, t.tm_min, t.tm_sec);
    } else {
        // Hour 0 becomes 12 AM, 12 stays 12 PM, and 13 becomes 1 PM.
        const int h12 = t.tm_hour % 12 == 0 ? 12 : t.tm_hour % 12;
        std::snprintf(buf, sizeof buf, "%d/%d/%04d %d:%02d:%02d %s", t.tm_mon + 1, t.tm_mday, t.tm_year + 1900, h12,
                      t.tm_min, t.tm_sec, t.tm_hour < 12 ? "AM" : "PM");
    }
    return buf;
}

std::optional<std::tm> SystemServices::ParseDateTime(const std::string& text, const std::string& language) {
    Reader r(text);
    int d = 0, mo = 0, y = 0, h = 0, mi = 0, s = 0;
    if (UsesDayFirst(language)) {
        // The chain stops at the first part that does not fit, and AtEnd refuses trailing text.
        // "5.3.2027 7:08:09" is read as well as "05.03.2027 07:08:09".
        if (!(r.Number(1, 2, d) && r.Literal(".") && r.Number(1, 2, mo) && r.Literal(".") && r.Number(4, 4, y) &&
              r.Literal(" ") && r.Number(1, 2, h) && r.Literal(":") && r.Number(2, 2, mi) && r.Literal(":") &&
              r.Number(2, 2, s) && r.AtEnd()))
            return std::nullopt;
    } else {
        if (!(r.Number(1, 2, mo) && r.Literal("/") && r.Number(1, 2, d) && r.Literal("/") && r.Number(4, 4, y) &&
              r.Literal(" ") && r.Number(1, 2, h) && r.Literal(":") && r.Number(2, 2, mi) && r.Literal(":") &&
              r.Number(2, 2, s) && r.Literal(" ")))
            return std::nullopt;
        // If "PM" does not match, the reader has not moved, so "AM" is tried at the same place.
        const bool pm = r.Literal("PM");
        if (!pm && !r.Literal("AM")) return std::nullopt;
        // The range is tested before the conversion below, which would otherwise turn 13 into 1.
        if (!r.AtEnd() || h < 1 || h > 12) return std::nullopt;
        // 12 AM gives 0, 12 PM gives 12 and 1 PM gives 13.
        h = h % 12 + (pm ? 12 : 0);
    }
    // The month is tested before DaysInMonth uses it as an index. Second 60 is let through as a
    // leap second.
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 || s > 60)
        return std::nullopt;
    std::tm t{};
    t.tm_mday = d;
    t.tm_mon = mo - 1;
    t.tm_year = y - 1900;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = s;
    // Weekday and day of the year from the calendar alone (timegm does not move the fields
    // of a valid date, unlike mktime in a daylight-saving gap).
    std::tm copy = t;
    copy.tm_sec = std::min(s, 59);  // a leap second would roll the copy into the next minute
    timegm(&copy);
    t.tm_wday = copy.tm_wday;
    t.tm_yday = copy.tm_yday;
    // The text does not say whether summer time applies, so the field is left as unknown.
    t.tm_isdst = -1;
    return t;
}

}  // namespace zentik
