// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real driver: a window (full screen unless asked otherwise), the GPU renderer, touches and
// mouse as one pointer, the back key, the real clock. app/main.cpp hands it the other adapters
// it plays through.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSystem.hpp"

namespace zentik {

class Game;

struct WindowServices {
    // The speakers; nullptr (or unset) runs silent with the same timing.
    std::function<std::unique_ptr<AudioDevice>()> openSoundDevice;
    // Called at the start of every scripted frame, before the window reads its events: the
    // tests push the events a touch screen would send (SDL_PushEvent) from here.
    std::function<void()> beforeFrame;
    // Draw through a frame texture (the GPU's way: a texture that keeps the frame, only what
    // changed drawn again there, then copied whole to the window and presented) whatever the
    // renderer: the tests, with SDL's software renderer standing in for a GPU. A GPU's renderer
    // always does.
    bool frameTexture = false;
};

// The density a display gives (SDL_GetDisplayDPI's diagonal, horizontal and vertical answers) as
// pixels per inch: the mean of the horizontal and vertical ones where both are given, else the
// diagonal; 0 (not known) where that is outside 50-1000, which no real screen is (a display
// that gives no size in millimetres answers nonsense).
float DisplayDensity(float diagonal, float horizontal, float vertical);

// Runs the game (or its --script) in a window until it quits. Returns the exit code. A free
// run is WindowedGame's frames with the desktop's wait between them: while nothing moves it
// sleeps until an event or the world's next timer, else it waits out the rest of 1/60 s.
int RunWindowed(Game& game, const WindowServices& services);

// The game in a window, run one frame at a time by a host's own loop, on the real clock: how a
// browser runs it, one frame per animation frame (the browser's loop paces the frames; nothing
// here waits). Its adapter opens one after Game::Boot and hands the browser a callback that
// calls RunOneFrame, and cancels the loop and destroys it once that says false. A host that can
// sleep may do so for IdleSeconds, waking on an event, as the desktop's loop does.
class WindowedGame {
public:
    WindowedGame(Game& game, const WindowServices& services);
    ~WindowedGame();
    WindowedGame(const WindowedGame&) = delete;
    WindowedGame& operator=(const WindowedGame&) = delete;

    // The window, its renderer and the sound device; "" or why the window cannot be had.
    std::string Open();
    // One frame: the events there are (fingers, mouse, keys, the window's size and focus), the
    // world's step by the time since the last frame, the frame drawn and presented when it looks
    // different. Never blocks. False once the game is to end (the window closed, a quit asked
    // for): then nothing more is drawn.
    bool RunOneFrame();
    // Seconds the host may sleep before the next frame, an event ending the sleep early: 0 while
    // something moves or is due within a frame, else up to the world's next timer (at most 0.5).
    double IdleSeconds() const;

    // What has gone to the screen so far: whole frames drawn and presented, and frames of which
    // only the changed rectangles were drawn again, with the last such frame's rectangles (x, y,
    // width, height in pixels). The software renderer sends only those rectangles; a GPU's
    // draws them into its frame texture and presents that whole.
    struct Presents {
        long whole = 0, partial = 0;
        std::vector<std::array<int, 4>> lastRects;
    };
    const Presents& presents() const;

    class Window;  // the driver itself, which RunWindowed also runs scripts with

private:
    std::unique_ptr<Window> window_;
};

}  // namespace zentik
