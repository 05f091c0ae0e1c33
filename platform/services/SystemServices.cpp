#include "platform/services/SystemServices.hpp"

#include <sys/utsname.h>

#include <cstdio>
#include <fstream>

#include "platform/core/Log.hpp"
#include "platform/core/Trace.hpp"

namespace zentik {

void SystemServices::OpenURL(const std::string& url) {
    Trace::Emit("url", {{"url", url}});
    if (opener_ && !opener_(url)) LogWarning("could not open " + url);
}

void SystemServices::Quit() {
    if (!quit_) Trace::Emit("quit");
    quit_ = true;
}

std::string SystemServices::appVersion() const { return ZENTIK_APP_VERSION; }
std::string SystemServices::packageId() const { return ZENTIK_PACKAGE_ID; }
std::string SystemServices::engineVersion() const { return ZENTIK_APP_VERSION; }

std::string SystemServices::operatingSystem() const {
    std::ifstream in("/etc/os-release");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("PRETTY_NAME=", 0) == 0) {
            std::string v = line.substr(12);
            if (v.size() >= 2 && v.front() == '"') v = v.substr(1, v.size() - 2);
            utsname u{};
            if (uname(&u) == 0) v += std::string(" (") + u.sysname + " " + u.release + ")";
            return v;
        }
    utsname u{};
    if (uname(&u) == 0) return std::string(u.sysname) + " " + u.release;
    return "Linux";
}

std::string SystemServices::deviceModel() const {
    std::ifstream in("/sys/devices/virtual/dmi/id/product_name");
    std::string model;
    if (std::getline(in, model) && !model.empty()) return model;
    utsname u{};
    if (uname(&u) == 0) return std::string("PC ") + u.machine;
    return "PC";
}

std::tm SystemServices::LocalNow() const {
    const std::time_t now = fixedNow_ ? *fixedNow_ : std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    return t;
}

std::string SystemServices::FormatDateTime(const std::tm& t, const std::string& language) {
    char buf[64];
    if (language == "Russian" || language == "Ukrainian") {
        std::snprintf(buf, sizeof buf, "%02d.%02d.%04d %02d:%02d:%02d", t.tm_mday, t.tm_mon + 1, t.tm_year + 1900,
                      t.tm_hour, t.tm_min, t.tm_sec);
    } else {
        const int h12 = t.tm_hour % 12 == 0 ? 12 : t.tm_hour % 12;
        std::snprintf(buf, sizeof buf, "%d/%d/%04d %d:%02d:%02d %s", t.tm_mon + 1, t.tm_mday, t.tm_year + 1900, h12,
                      t.tm_min, t.tm_sec, t.tm_hour < 12 ? "AM" : "PM");
    }
    return buf;
}

std::optional<std::tm> SystemServices::ParseDateTime(const std::string& text, const std::string& language) {
    std::tm t{};
    int d = 0, mo = 0, y = 0, h = 0, mi = 0, s = 0;
    if (language == "Russian" || language == "Ukrainian") {
        char tail = 0;
        if (std::sscanf(text.c_str(), "%d.%d.%d %d:%d:%d%c", &d, &mo, &y, &h, &mi, &s, &tail) != 6) return std::nullopt;
    } else {
        char ampm[3] = {0};
        if (std::sscanf(text.c_str(), "%d/%d/%d %d:%d:%d %2s", &mo, &d, &y, &h, &mi, &s, ampm) != 7) return std::nullopt;
        const std::string m(ampm);
        if (h < 1 || h > 12 || (m != "AM" && m != "PM")) return std::nullopt;
        h = (h % 12) + (m == "PM" ? 12 : 0);
    }
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 60) return std::nullopt;
    t.tm_mday = d;
    t.tm_mon = mo - 1;
    t.tm_year = y - 1900;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = s;
    t.tm_isdst = -1;
    return t;
}

}  // namespace zentik
