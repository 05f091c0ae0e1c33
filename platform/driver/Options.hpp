#pragma once
// The game's command line.
//   zentik [--fullscreen | --windowed] [--size WxH] [--lang NAME] [--mute] [--kiosk] [--data-dir DIR]
//          [--headless] [--script FILE] [--trace FILE] [--scene NAME] [--seed N] [--assets DIR]
//          [--monkey EVENTS] [--help] [--version]
#include <cstdint>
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
    std::string lang;  // "English", "Russian" or "Ukrainian" (--lang takes the codes too)
    // An asset root searched before the game's own: a file there stands in for the game's file of
    // the same path (the damaged-content test puts broken copies there).
    std::string assets;
    // Headless: play this many seeded random events instead of a script (0: none).
    long monkey = 0;
    int width = 1920, height = 1080;
    bool sizeGiven = false;
    uint64_t seed = 20261223;
    bool help = false;     // --help: print kUsage and stop
    bool version = false;  // --version: print the version and stop
};

// The options, as --help prints them.
extern const char* const kUsage;

// Parses the arguments; on a bad one returns nullopt and sets `error` to one line (the driver
// prints it and exits with 2).
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);

}  // namespace zentik
