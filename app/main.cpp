// Zentik: the digits 0 to 9 for small children. Starts the windowed game, or a headless
// scripted run (see docs/trace.md).
#include <iostream>
#include <string>
#include <vector>

#include "platform/driver/Game.hpp"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = zentik::ParseOptions(args, error);
    if (!options) {
        std::cerr << "zentik: " << error << "\n"
                  << "usage: zentik [--headless] [--script FILE] [--trace FILE] [--scene NAME] [--size WxH]\n"
                  << "              [--seed N] [--lang NAME] [--data-dir DIR] [--windowed]\n";
        return 2;
    }
    zentik::Game game(*options);
    if (std::string failure = game.Boot(); !failure.empty()) {
        std::cerr << "zentik: " << failure << "\n";
        return 1;
    }
    return options->headless ? zentik::RunHeadless(game) : zentik::RunWindowed(game);
}
