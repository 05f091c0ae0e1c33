// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Zentik: the digits 0 to 9 for small children. Starts the windowed game, or a headless
// scripted run (see docs/trace.md). This is where the engine meets its adapters: each library
// the game plays through is handed to the engine here, and nowhere else.
#include <iostream>
#include <string>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Tasks.hpp"
#include "platform/curl/CurlTransport.hpp"
#include "platform/desktop/DesktopHost.hpp"
#include "platform/driver/Game.hpp"
#include "platform/driver/Monkey.hpp"
#include "platform/net/Http.hpp"
#include "platform/openal/OpenALDevice.hpp"
#include "platform/sdl/Offscreen.hpp"
#include "platform/sdl/Window.hpp"
#include "platform/services/Host.hpp"
#include "platform/sndfile/SndfileDecoder.hpp"

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // Every block of 1 MiB or more (a picture's pixels, a raster) is mapped on its own and goes
    // back to the system when freed. Left to itself, glibc raises this threshold to the largest
    // block freed so far and from then on keeps such blocks in its heap when they are freed
    // (bench/process/README.md: 5 MiB less at the peak; at 128 KiB, more CPU on the start screen).
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    // Fixing that threshold also fixes the one at which free memory at the heap's top goes back
    // to the system, at 128 KiB: SDL's software renderer makes and frees a scaled and a turned
    // copy of a turning sprite (the sun's rays, some 1 MiB together) for every frame drawn, and
    // each time their pages were returned and faulted in again. Up to 2 MiB stays at the top.
    mallopt(M_TRIM_THRESHOLD, 2 << 20);
#endif
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = zentik::ParseOptions(args, error);
    if (!options) {
        std::cerr << "zentik: " << error << "\n";
        return 2;
    }
    if (options->help) {
        std::cout << zentik::kUsage;
        return 0;
    }
    if (options->version) {
        std::cout << "zentik " << ZENTIK_APP_VERSION << "\n";
        return 0;
    }
    // The platform's facts (the game's folders, the font, the start time) before anything asks.
    zentik::Host::Set(zentik::MakeDesktopHost());
    // First, while the program is one thread: libcurl's global set-up.
    zentik::Http::SetTransport(zentik::MakeCurlTransport());
    zentik::AudioClip::SetDecoder(zentik::MakeSndfileDecoder());
    // Work behind the frame loop (scene reads, tunes, rasters) on the desktop's small pool.
    zentik::Tasks::Set(zentik::MakeThreadedTasks());

    if (options->headless && options->monkey > 0) return zentik::RunMonkey(*options, zentik::SaveHeadlessScreenshot);
    zentik::Game game(*options);
    if (std::string failure = game.Boot(); !failure.empty()) {
        std::cerr << "zentik: " << failure << "\n";
        return 1;
    }
    if (options->headless) return zentik::RunHeadless(game, zentik::SaveHeadlessScreenshot);
    zentik::WindowServices services;
    // --mute: no speakers at all, so that nothing sounds while every clip keeps its length (the
    // narration still paces the levels); the music setting is left as it is.
    if (!options->mute)
        services.openSoundDevice = []() -> std::unique_ptr<zentik::AudioDevice> {
            return zentik::OpenALDevice::OpenDefault();
        };
    return zentik::RunWindowed(game, services);
}
