// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/driver/Options.hpp"

#include <cstdio>
#include <cstdlib>

#include "platform/services/Languages.hpp"
#include "platform/services/SystemServices.hpp"

namespace zentik {

// Turns the command line into an Options value. ParseOptions walks the arguments once from left to
// right, fills one Options as it goes, and gives up at the first bad argument with a one-line
// error. Checks of a single value sit in that option's branch; the one that depends on several
// options waits until the loop is over. The usage text is put together during static
// initialisation, so LanguageChoices() must not rely on a global of another source file that may
// not be constructed yet.
const std::string kUsage =
    "usage: zentik [options]\n"
    "  (no options)      the game, full screen; Escape (the back key) closes a window, or quits\n"
    "  --fullscreen      full screen (the default; wins over --size)\n"
    "  --windowed        in a window instead of full screen\n"
    "  --size WxH        the window's size in pixels (or the headless screen's), e.g. 1024x768\n"
    "  --lang NAME       start in " +
    LanguageChoices() +
    ";\n"
    "                    without it the language chosen last time, else the one of the\n"
    "                    system's locale\n"
    "  --mute            no music and no sounds this time (the music setting is not changed)\n"
    "  --kiosk           for parents: the back key never quits; the game is left only through\n"
    "                    the quit button of the about window, behind the question for grown-ups\n"
    "  --data-dir DIR    where settings and caches live (default: $XDG_DATA_HOME/zentik, else\n"
    "                    ~/.local/share/zentik)\n"
    "  --headless        no window and no sound, on a simulated clock; needs --script or --monkey\n"
    "  --script FILE     run the commands of FILE (docs/trace.md), then stop\n"
    "  --trace FILE      write what happens, one JSON object a line (docs/trace.md)\n"
    "  --scene NAME      open the scene NAME instead of the first one\n"
    "  --seed N          the seed of the random numbers\n"
    "  --assets DIR      an asset folder searched before the game's own (docs/trace.md)\n"
    "  --monkey EVENTS   with --headless: play that many seeded random events (docs/reliability.md)\n"
    "  --now DATE        the game's clock stands at this local time, e.g. 2027-01-05T10:00:00\n"
    "  --dpi N           the screen's pixels per inch, for a display that does not say or says\n"
    "                    wrong (the buttons are sized to a child's finger from it)\n"
    "  --help            this text\n"
    "  --version         the game's version\n";

// Checks the shape in two passes, first the layout with sscanf and then the digits one by one,
// because sscanf alone is too lenient.
std::optional<std::time_t> ParseLocalTime(const std::string& text) {
    // `used` receives the count of characters read through %n, which sscanf does not include in
    // its result; that is why six conversions are expected, not seven.
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, used = 0;
    if (text.size() != 19 ||
        std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &used) != 6 || used != 19)
        return std::nullopt;
    // %2d skips spaces and takes a sign, so "2027-01-05T10: 0:00" gets through sscanf with 19
    // characters used; this loop refuses it. The positions left out (4, 7, 10, 13, 16) are the
    // separators, which the format has already matched.
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18})
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    // Only the form is known to be right here: 2027-13-40 gets this far too. Ranges are left to
    // LocalTime, whose answer is returned unchanged.
    return SystemServices::LocalTime(y, mo, d, h, mi, s);
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as it stands, even one that begins with a dash: in "--script
        // --mute" the script is named "--mute". Moving `i` on keeps the loop from reading the
        // value as an option.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
            // Returns before the check at the end, so "--headless --help" is no error; a bad
            // argument ahead of --help still is.
            return o;
        } else if (a == "--version") {
            o.version = true;
            return o;
        } else if (a == "--headless")
            o.headless = true;
        else if (a == "--windowed") {
            // Each of the two clears the other, so the last one given wins and both are never set
            // together.
            o.windowed = true;
            o.fullscreen = false;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
            o.windowed = false;
        } else if (a == "--mute")
            o.mute = true;
        else if (a == "--kiosk")
            o.kiosk = true;
        else if (a == "--script") {
            // An empty value is accepted here but counts as no script in the --headless check
            // below.
            if (!value(o.script)) return std::nullopt;
        } else if (a == "--trace") {
            if (!value(o.trace)) return std::nullopt;
        } else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
        } else if (a == "--lang") {
            if (!value(v)) return std::nullopt;
            const Language* given = LanguageGiven(v);
            if (!given) {
                error = "--lang wants " + LanguageChoices() + ", not '" + v + "'";
                return std::nullopt;
            }
            // Stores the table's name and not the text typed, so later code has one spelling to
            // deal with.
            o.lang = given->name;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--assets") {
            if (!value(o.assets)) return std::nullopt;
        } else if (a == "--monkey") {
            if (!value(v)) return std::nullopt;
            char* rest = nullptr;
            o.monkey = std::strtol(v.c_str(), &rest, 10);
            // strtol leaves `rest` at the first character it did not read, so "50x" is refused for
            // its "x". An empty value leaves nothing unread and needs its own test. Zero is
            // refused because it stands for "no monkey" in Options.
            if (v.empty() || *rest || o.monkey <= 0) {
                error = "--monkey wants a number of events";
                return std::nullopt;
            }
        } else if (a == "--now") {
            if (!value(v)) return std::nullopt;
            o.now = ParseLocalTime(v);
            if (!o.now) {
                error = "--now wants a local date and time, e.g. 2027-01-05T10:00:00";
                return std::nullopt;
            }
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            int w = 0, h = 0;
            char tail = 0;
            // `tail` catches anything after the height: "1024x768" converts two fields,
            // "1024x768p" three, and only two is accepted. Both sides may be 64 to 16384, limits
            // included.
            if (std::sscanf(v.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 64 || h < 64 || w > 16384 || h > 16384) {
                error = "--size wants WxH, e.g. 1920x1080";
                return std::nullopt;
            }
            o.width = w;
            o.height = h;
            // Tells a size asked for from the default one, even when the numbers are the same.
            o.sizeGiven = true;
        } else if (a == "--dpi") {
            if (!value(v)) return std::nullopt;
            char* rest = nullptr;
            o.dpi = std::strtof(v.c_str(), &rest);
            // The range is written as a negated "inside" test so that "nan", which strtof accepts,
            // fails it too: each comparison with NaN is false.
            if (v.empty() || *rest || !(o.dpi >= 20 && o.dpi <= 2000)) {
                error = "--dpi wants the screen's pixels per inch, a number from 20 to 2000";
                return std::nullopt;
            }
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            // stoull throws both when there is no number to read and when it does not fit in 64
            // bits; either way the user gets the same message.
            try {
                o.seed = std::stoull(v);
            } catch (...) {
                error = "--seed wants a number";
                return std::nullopt;
            }
        } else {
            // rfind from position 0 can match only at the start, so this asks whether the argument
            // begins with a dash.
            error = (a.rfind("-", 0) == 0 ? "unknown option " : "unexpected argument ") + a +
                    " (zentik --help lists the options)";
            return std::nullopt;
        }
    }
    // Done after the loop because --script or --monkey may come before or after --headless.
    if (o.headless && o.script.empty() && o.monkey <= 0) {
        error =
            "--headless needs --script FILE (or --monkey EVENTS): the commands to run (docs/trace.md); without them "
            "nothing would happen";
        return std::nullopt;
    }
    return o;
}

}  // namespace zentik
