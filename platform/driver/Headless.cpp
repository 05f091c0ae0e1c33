// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/driver/Game.hpp"
#include "platform/driver/Script.hpp"
#include "platform/net/Http.hpp"

namespace zentik {

int RunHeadless(Game& game, const Screenshot& screenshot) {
    std::vector<ScriptCommand> commands;
    const std::string& file = game.options().script;
    // Without a script file the runner simply gets no commands; one that fails to load gives exit
    // code 2.
    if (!file.empty() && !LoadScriptFile(file, commands)) return 2;
    World& w = game.world();
    ScriptRunner runner(w);
    runner.stepFrame = [&w] {
        Http::WaitForTransfers(30);  // an answer (or its own time-out) is in before the next frame
        w.Step(Game::kStep);
    };
    if (screenshot)
        runner.screenshot = [&w, &screenshot](const std::string& shot, std::string& error) {
            return screenshot(w, shot, error);
        };
    return RunScript(runner, commands, file);
}

}  // namespace zentik
