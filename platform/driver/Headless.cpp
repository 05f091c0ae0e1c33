#include <iostream>

#include "platform/core/Trace.hpp"
#include "platform/driver/Game.hpp"
#include "platform/driver/Script.hpp"
#include "platform/files/Files.hpp"
#include "platform/services/SystemServices.hpp"

namespace zentik {

// Set by the drawing module when it is linked in: renders the current frame to a PNG.
std::function<bool(World&, const std::string&, std::string&)>& HeadlessScreenshot() {
    static std::function<bool(World&, const std::string&, std::string&)> hook;
    return hook;
}

int RunHeadless(Game& game) {
    std::vector<ScriptCommand> commands;
    if (!game.options().script.empty()) {
        auto text = files::ReadText(game.options().script);
        if (!text) {
            std::cerr << "cannot read the script " << game.options().script << "\n";
            return 2;
        }
        std::string error;
        auto parsed = ParseScript(*text, error);
        if (!parsed) {
            std::cerr << game.options().script << ": " << error << "\n";
            return 2;
        }
        commands = std::move(*parsed);
    }
    World& w = game.world();
    ScriptRunner runner(w);
    runner.stepFrame = [&w] { w.Step(Game::kStep); };
    if (auto& hook = HeadlessScreenshot())
        runner.screenshot = [&w, &hook](const std::string& file, std::string& error) { return hook(w, file, error); };
    for (const auto& c : commands) {
        std::string error;
        if (!runner.Run(c, error)) {
            std::cerr << game.options().script << ": " << error << "\n";
            return 3;
        }
        if (runner.quit() || w.system().quitRequested()) break;
    }
    if (!w.system().quitRequested()) Trace::Emit("quit");
    return 0;
}

}  // namespace zentik
