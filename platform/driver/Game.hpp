#pragma once
// The game's start: services set up from the options, the first scene loaded. Both drivers
// (headless and windowed) start here and then run World::Step in their own loop.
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

// The headless driver: runs the script on the simulated clock. Returns the exit code.
int RunHeadless(Game& game);
// The windowed driver (SDL), in platform/sdl. Returns the exit code.
int RunWindowed(Game& game);

}  // namespace zentik
