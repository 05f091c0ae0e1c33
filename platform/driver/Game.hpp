// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's start: services set up from the options, the first scene loaded. Both drivers
// (headless and windowed) start here and then run World::Step in their own loop.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/World.hpp"
#include "platform/driver/Options.hpp"

namespace zentik {

class Game {
public:
    explicit Game(const Options& options);
    ~Game();
    World& world() { return *world_; }
    const Options& options() const { return options_; }
    // Preferences, localization and language, seed, screen; then the first scene (the one the
    // options name, else "firstScene" of assets/game.json). Returns "" or the error.
    std::string Boot();

    static constexpr float kStep = 1.0f / 60.0f;

private:
    Options options_;
    std::unique_ptr<World> world_;
};

// Draws the world's current frame into a PNG file; false and `error` when it cannot.
using Screenshot = std::function<bool(World& world, const std::string& file, std::string& error)>;

// The headless driver: runs the script on the simulated clock. `screenshot` (may be empty:
// "shot" then fails) is what app/main.cpp hands over from the drawing adapter. Returns the exit
// code. The windowed driver is platform/sdl's RunWindowed.
int RunHeadless(Game& game, const Screenshot& screenshot);

}  // namespace zentik
