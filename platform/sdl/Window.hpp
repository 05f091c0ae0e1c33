// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real driver: a window (full screen unless asked otherwise), the GPU renderer, touches and
// mouse as one pointer, the back key, the real clock. app/main.cpp hands it the other adapters
// it plays through.
#include <functional>
#include <memory>

#include "platform/audio/AudioSystem.hpp"

namespace zentik {

class Game;

struct WindowServices {
    // The speakers; nullptr (or unset) runs silent with the same timing.
    std::function<std::unique_ptr<AudioDevice>()> openSoundDevice;
    // Called at the start of every scripted frame, before the window reads its events: the
    // tests push the events a touch screen would send (SDL_PushEvent) from here.
    std::function<void()> beforeFrame;
};

// Runs the game (or its --script) in a window until it quits. Returns the exit code.
int RunWindowed(Game& game, const WindowServices& services);

}  // namespace zentik
