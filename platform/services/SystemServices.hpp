// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the game asks of the operating system: open an address (store, mail), quit, the app's
// version and package id, the engine's name, the OS and device, the local date and time.
#include <ctime>
#include <functional>
#include <optional>
#include <string>

#include "platform/services/BuildSettings.hpp"

namespace zentik {

class SystemServices {
public:
    // Opens the address with the system's handler (the real driver installs the opener);
    // the trace records it as "url" either way. Only http, https and mailto addresses without
    // spaces, quotes or control characters go out (SafeToOpen); others are refused with a
    // log line, in every driver alike.
    void OpenURL(const std::string& url);
    void SetUrlOpener(std::function<bool(const std::string&)> opener) { opener_ = std::move(opener); }
    static bool SafeToOpen(const std::string& url);

    void Quit();
    // The game is out of sight (a minimised window, an app sent to the background): the window
    // driver says so; play time is not counted meanwhile.
    void SetInBackground(bool on) { background_ = on; }
    bool inBackground() const { return background_; }
    bool quitRequested() const { return quit_; }

    // The app's version is set at build time (the CMake cache setting ZENTIK_APP_VERSION); the
    // rest come from the build settings (LoadSettings).
    std::string appVersion() const;
    std::string packageId() const { return settings_.packageId; }
    std::string storeOrigin() const { return settings_.storeOrigin; }
    std::string supportEmail() const { return settings_.supportEmail; }
    const BuildSettings& settings() const { return settings_; }
    // --kiosk: a kiosk for this run whatever the build settings say (LoadSettings starts afresh).
    void SetKiosk(bool on) { settings_.kiosk = on; }
    // The build settings afresh: the game's own file (assets/settings.json), then the data
    // folder's override when it exists (empty: none); every refused value is one log line. The
    // world loads the game's own file when it is made; the driver loads both once the data
    // folder is known.
    void LoadSettings(const std::string& builtInFile, const std::string& overrideFile);
    // The store's page of an app: origin + "/store/apps/details?id=" + package id, and, with a
    // source, "&referrer=utm_source%3D" + source (both ids come from the build settings or the
    // catalogue's descriptor, never from what a user types).
    std::string StoreLink(const std::string& package, const std::string& source = "") const;
    std::string engineName() const { return "Zentik engine"; }
    std::string engineVersion() const;
    // "Debian GNU/Linux 12 (bookworm) (Linux 6.1.0-18-amd64)"
    std::string operatingSystem() const;
    // The machine's product name, else "PC x86_64".
    std::string deviceModel() const;

    // Local date and time; tests may pin the clock.
    std::tm LocalNow() const;
    // The same moment as a calendar time.
    std::time_t Now() const;
    void SetClockForTests(std::optional<std::time_t> fixed) { fixedNow_ = fixed; }
    // LocalNow() in the text form of the language's culture.
    std::string LocalNowText(const std::string& language) const { return FormatDateTime(LocalNow(), language); }
    // The text form in the user's culture, by the language's DateForm (Languages.hpp):
    // "dd.MM.yyyy HH:mm:ss" for Russian and Ukrainian, "M/d/yyyy h:mm:ss AM" for English and a
    // language the table does not know), and the parser that reads it
    // back. The parser takes exactly that form (one- or two-digit day, month and hour, a
    // four-digit year from 1 to 9999) and a real calendar date; anything else is nullopt.
    // A parsed time has its weekday and day of the year filled in.
    // A date and time on the local clock (day 1 to 31, month 1 to 12); nullopt when the
    // calendar or the clock has no such moment (30 February, the hour skipped when summer time
    // starts), which mktime would otherwise quietly move.
    static std::optional<std::time_t> LocalTime(int year, int month, int day, int hour, int minute, int second);
    static std::string FormatDateTime(const std::tm& t, const std::string& language);
    static std::optional<std::tm> ParseDateTime(const std::string& text, const std::string& language);

private:
    std::function<bool(const std::string&)> opener_;
    bool quit_ = false;
    bool background_ = false;
    std::optional<std::time_t> fixedNow_;
    BuildSettings settings_;
};

}  // namespace zentik
