// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's command line.
//   zentik [--fullscreen | --windowed] [--size WxH] [--lang NAME] [--mute] [--kiosk] [--data-dir DIR]
//          [--headless] [--script FILE] [--trace FILE] [--scene NAME] [--seed N] [--assets DIR]
//          [--monkey EVENTS] [--now YYYY-MM-DDTHH:MM:SS] [--dpi N] [--help] [--version]
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace zentik {

struct Options {
    bool headless = false;
    // --windowed, or --size without --fullscreen: a window; else full screen (the default).
    bool windowed = false;
    bool fullscreen = false;  // --fullscreen asked for in so many words (wins over --size)
    // --mute: no music and no sounds for this run; the music setting stays as it is.
    bool mute = false;
    // --kiosk: the back key never quits (the build setting "kiosk" does the same).
    bool kiosk = false;
    std::string script, trace, scene, dataDir;
    std::string lang;  // a language's name from Languages.hpp (--lang takes the codes too); "": none
    // An asset root searched before the game's own: a file there stands in for the game's file of
    // the same path (the damaged-content test puts broken copies there).
    std::string assets;
    // Headless: play this many seeded random events instead of a script (0: none).
    long monkey = 0;
    int width = 1920, height = 1080;
    bool sizeGiven = false;
    uint64_t seed = 20261223;
    // --dpi N: the screen's pixels per inch, over what the display says (and the "dpi" setting),
    // for a display that reports none or a wrong one; 0: not given.
    float dpi = 0;
    // The local date and time the game's clock stands at (the system services' pinned clock),
    // so that a run can play "three days later"; none: the real clock.
    std::optional<std::time_t> now;
    bool help = false;     // --help: print kUsage and stop
    bool version = false;  // --version: print the version and stop
};

// The options, as --help prints them.
extern const std::string kUsage;

// "2027-01-05T10:00:00" as a local time; nullopt unless it is exactly that form and a real
// date and time on the local clock (not the hour skipped when summer time starts).
std::optional<std::time_t> ParseLocalTime(const std::string& text);

// Parses the arguments; on a bad one returns nullopt and sets `error` to one line (the driver
// prints it and exits with 2).
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);

}  // namespace zentik
