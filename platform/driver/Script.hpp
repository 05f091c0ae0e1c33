// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The scripted run: one command a line, blank lines and "#" comments ignored.
//   wait SECONDS          advance the simulated clock
//   tap NAME-OR-PATH      press and release on the object's on-screen centre (two frames)
//   tap-at X Y            the same at a screen point (pixels from the top-left)
//   hold NAME-OR-PATH S   press on the object's centre, keep the finger down S seconds, release
//   swipe X1 Y1 X2 Y2 [SECONDS [REST]]   press, rest REST s (default 0), move, release (default 0.25 s)
//   multi-tap X1 Y1 X2 Y2 two fingers down in one frame, up one frame later
//   drag X1 Y1 X2 Y2 [SECONDS]    one finger down, moved every frame, lifted (default 0.5 s)
//   key back              the back key (Escape)
//   lang NAME             switch the language
//   dump NAME-OR-PATH     write the object's state to the trace
//   targets               a "target" event for every object a tap can hit now, top-most first
//   shot FILE.png         a screenshot of the current frame
//   quit                  end the run
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.hpp"

namespace zentik {

class World;

struct ScriptCommand {
    int line = 0;
    std::string verb;
    std::vector<std::string> args;
    std::vector<float> numbers;
};

// Parses a script; on a bad line returns nullopt and sets `error` to "line N: ...".
std::optional<std::vector<ScriptCommand>> ParseScript(const std::string& text, std::string& error);

// Reads and parses a script file. False, with a line on stderr naming the file, when it cannot.
bool LoadScriptFile(const std::string& file, std::vector<ScriptCommand>& out);

class ScriptRunner;
// Runs the commands in order, the way both drivers do: 0 when the script ends or quits, 3 when a
// command cannot be carried out (a line on stderr says which). Ends the trace with "quit".
int RunScript(ScriptRunner& runner, const std::vector<ScriptCommand>& commands, const std::string& file);

class ScriptRunner {
public:
    explicit ScriptRunner(World& world) : world_(world) {}
    // How a screenshot is taken; unset: "not available".
    std::function<bool(const std::string& file, std::string& error)> screenshot;
    // Runs one frame (the driver's step, which may also draw).
    std::function<void()> stepFrame;
    // How a scripted finger reaches the game (multi-tap, drag): the windowed driver hands it to
    // the system's event queue as a real touch would come; unset, it goes to the input as
    // pointer `finger`.
    enum class FingerPhase { Down, Move, Up };
    std::function<void(FingerPhase phase, int finger, Vec2 screen)> finger;
    // Runs a command; returns false (and sets `error`) when the run must stop with a failure.
    bool Run(const ScriptCommand& c, std::string& error);
    bool quit() const { return quit_; }
    World& world() const { return world_; }
    void Advance(double seconds);

private:
    bool Tap(float x, float y);
    void Finger(FingerPhase phase, int finger, Vec2 screen);
    World& world_;
    bool quit_ = false;
};

}  // namespace zentik
