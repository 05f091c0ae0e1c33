// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The engine, the game and the SDL drawing as wasm, under node: a headless scripted run as
// `zentik --headless` makes it, with no sound decoder (every clip silent, of length 0) and no HTTP
// transport. The machine's files are read directly (NODERAWFS), and node is not the game's program, so
// the assets are named with --assets:
//   node --no-experimental-fetch web_headless_probe.js --headless --assets DIR --script FILE --trace FILE
#include <sched.h>

#include <cerrno>
#include <iostream>
#include <string>
#include <vector>

#include "platform/driver/Game.hpp"
#include "platform/sdl/Offscreen.hpp"

// Emscripten's libc declares the Linux affinity calls that the raster jobs count their cores with, but
// has none: here the call fails, as the kernel's does when it cannot answer, and the count falls back.
extern "C" int sched_getaffinity(pid_t, size_t, cpu_set_t*) {
    errno = ENOSYS;
    return -1;
}
extern "C" int __sched_cpucount(size_t, const cpu_set_t*) { return 1; }

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = zentik::ParseOptions(args, error);
    if (!options || !options->headless) {
        std::cerr << "web_headless_probe: " << (options ? "only --headless runs here" : error) << "\n";
        return 2;
    }
    zentik::Game game(*options);
    if (std::string failure = game.Boot(); !failure.empty()) {
        std::cerr << "web_headless_probe: " << failure << "\n";
        return 1;
    }
    return zentik::RunHeadless(game, zentik::SaveHeadlessScreenshot);
}
