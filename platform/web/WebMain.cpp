// SPDX-FileCopyrightText: 2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Zentik in a web page: where the engine meets the browser's adapters, as app/main.cpp does on the
// desktop. The page's address gives the options: `?lang=en|ru|uk` the language, `?trace=console` every
// trace event as one JSON object on a console line. The data folder is read from the browser's storage first; then
// the game boots and runs one frame per animation frame, never blocking.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Tasks.hpp"
#include "platform/core/Trace.hpp"
#include "platform/driver/Game.hpp"
#include "platform/driver/Script.hpp"
#include "platform/net/Http.hpp"
#include "platform/openal/OpenALDevice.hpp"
#include "platform/sdl/Window.hpp"
#include "platform/web/FetchTransport.hpp"
#include "platform/web/WebHost.hpp"
#include "platform/web/WebOptions.hpp"
#include "platform/web/WebSound.hpp"
#include "platform/web/WebStorage.hpp"

namespace {

std::unique_ptr<zentik::Game> game;
std::unique_ptr<zentik::WindowedGame> window;
bool tracing = false;  // ?trace=console

// The game asked to end (the about window's quit button): a page cannot close itself, so it starts
// the game afresh rather than leave a stopped canvas.
void Frame() {
    static bool shown = false;
    if (window && window->RunOneFrame()) {
        // The page loads the rest of the game's files once the first frame is on the screen.
        if (!shown)
            EM_ASM({
                if (Module['zentikFirstFrame']) Module['zentikFirstFrame']();
            });
        shown = true;
        return;
    }
    emscripten_cancel_main_loop();
    window.reset();
    game.reset();
    emscripten_run_script("location.reload()");
}

EM_JS(char*, zentik_page_query, (), { return stringToNewUTF8(location.search || ""); });

void Start(const zentik::Options& options) {
    game = std::make_unique<zentik::Game>(options);
    if (std::string failure = game->Boot(); !failure.empty()) {
        zentik::LogError("cannot start: " + failure);
        return;
    }
    zentik::WindowServices services;
    services.openSoundDevice = [] { return zentik::OpenALDevice::OpenDefault(); };
    window = std::make_unique<zentik::WindowedGame>(*game, services);
    if (std::string failure = window->Open(); !failure.empty()) {
        zentik::LogError("cannot start: " + failure);
        window.reset();
        return;
    }
    // The browser's animation frame paces the loop.
    emscripten_set_main_loop(Frame, 0, 0);
}

}  // namespace

// A page that traces may look at the game as a scripted run does, between two frames: `dump NAME`
// and `targets` (docs/trace.md), whose events come on the console like every other, followed by a
// `look` event that names the line. Nothing that changes the game is taken. From the page's
// script: Module._zentik_look(stringToNewUTF8(line)), which frees the line; 1 when the look was made.
extern "C" EMSCRIPTEN_KEEPALIVE int zentik_look(char* line) {
    const std::string text = line ? line : "";
    free(line);
    if (!tracing) return 0;
    bool ok = false;
    std::string error;
    const auto commands = zentik::ParseScript(text, error);
    if (game && window && commands && commands->size() == 1) {
        const zentik::ScriptCommand& command = commands->front();
        if (command.verb == "dump" || command.verb == "targets") {
            zentik::ScriptRunner runner(game->world());
            ok = runner.Run(command, error);
        }
    }
    zentik::Trace::Emit("look", {{"line", text}, {"ok", ok}});
    return ok ? 1 : 0;
}

// The page's AudioContext started (1) or stopped (0) running: sounds are heard from now on, the
// ones started before it from their start (docs/web-port.md, Sound).
extern "C" EMSCRIPTEN_KEEPALIVE void zentik_audio_state(int running) {
    zentik::Trace::Emit("audio", {{"state", running ? "running" : "suspended"}});
}

int main() {
    char* query = zentik_page_query();
    const zentik::web::PageOptions page = zentik::web::ParsePageQuery(query ? query : "");
    free(query);
    tracing = page.traceToConsole;
    if (page.traceToConsole)
        zentik::Trace::Capture([](const nlohmann::ordered_json& line) {
            const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            std::puts(text.c_str());
        });

    // The game's window is the page's canvas, at the size the page gives it (CSS pixels); SDL follows
    // it as the page is resized or turned.
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    std::vector<std::string> args =
        zentik::web::ProgramArguments(page, static_cast<int>(cssWidth), static_cast<int>(cssHeight));
    std::string error;
    auto options = zentik::ParseOptions(args, error);
    if (!options) {
        zentik::LogError("bad page options: " + error);
        return 2;
    }

    zentik::Host::Set(zentik::MakeWebHost());
    zentik::Http::SetTransport(zentik::web::MakeFetchTransport());
    zentik::AudioClip::SetDecoder(zentik::web::MakeSoundFileDecoder());
    // No threads in the page: the frame runs the work behind it.
    zentik::Tasks::Set(zentik::MakeInlineTasks());

    static zentik::Options kept;
    kept = *options;
    zentik::web::MountDataFolder([] { Start(kept); });
    return 0;
}
