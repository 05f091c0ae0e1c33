// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/driver/Game.hpp"

#include <cstdlib>

#include "platform/core/JsonText.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Trace.hpp"
#include "platform/files/Files.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/services/Localization.hpp"
#include "platform/services/Preferences.hpp"
#include "platform/services/Resources.hpp"
#include "platform/services/SystemServices.hpp"

namespace zentik {

// Only copies the options and makes an empty-handed world; files, settings and scenes wait for
// Boot, which can report failure.
Game::Game(const Options& options) : options_(options), world_(std::make_unique<World>()) {}

Game::~Game() {
    Trace::Close();  // the teardown of the last scene is not part of the run
    world_.reset();
}

// Stops at the first fatal problem and returns its text. Translation problems and a game.json that
// does not parse are only logged.
std::string Game::Boot() {
    World& w = *world_;
    if (!options_.trace.empty() && !Trace::Open(options_.trace)) return "cannot write the trace " + options_.trace;
    // Must come before the DataPath calls below, or preferences and settings would be looked up in
    // the default folder.
    if (!options_.dataDir.empty()) files::SetDataFolder(options_.dataDir);
    if (!options_.assets.empty()) {
        // The folder from the options goes in front and the roots already found stay behind it, so
        // it alone is enough to pass the empty check below.
        std::vector<std::string> roots = w.resources().roots();
        roots.insert(roots.begin(), options_.assets);
        w.resources().SetRoots(std::move(roots));
    }
    w.preferences().Open(files::DataPath("preferences.json"));
    if (w.resources().roots().empty())
        return "cannot find the game's files: neither share/zentik beside the program's bin/ folder nor a build "
               "tree's zentik-assets.txt";
    w.system().LoadSettings(w.resources().Resolve("settings.json"), files::DataPath("settings.json"));
    // The option can only switch kiosk mode on; without it the loaded setting stands.
    if (options_.kiosk) w.system().SetKiosk(true);
    // Seeded before the first scene loads, so that scene's random draws repeat for the same seed.
    w.random().Seed(options_.seed);
    if (options_.now) w.system().SetClockForTests(options_.now);
    w.screen() = {options_.width, options_.height};
    // The density the screen is sized by where the display does not say (the window asks it).
    w.screen().dpi = options_.dpi > 0 ? options_.dpi : w.system().settings().dpi;
    w.scenes().deterministic = options_.headless;

    for (const auto& problem : w.localization().LoadTables(w.resources().roots())) LogWarning(problem);
    // The language: the command line, else the one chosen last time, else the user's locale.
    std::string lang = options_.lang;
    if (lang.empty()) lang = w.preferences().GetString("language");
    if (lang.empty()) lang = Localization::LanguageFromEnvironment([](const char* name) { return std::getenv(name); });
    w.localization().SetLanguage(lang);
    // Added after SetLanguage, so that call does not reach it: a language given for one run does
    // not replace the stored choice.
    w.localization().AddListener(this, [&w](const std::string& l) { w.preferences().SetString("language", l); });

    std::string first = options_.scene;
    if (first.empty()) {
        auto text = files::ReadText(w.resources().Resolve("game.json"));
        std::string why;
        // A missing file leaves parsed empty without a log line, a malformed one is logged; both
        // end in the "no first scene" error.
        auto parsed = text ? ParseJson(*text, &why) : std::nullopt;
        if (text && !parsed) LogError("game settings not read: " + w.resources().Resolve("game.json") + ": " + why);
        const nlohmann::json doc = parsed ? std::move(*parsed) : nlohmann::json();
        // A value such as "firstScene": 7 counts as absent, since get would throw on a number.
        if (doc.is_object() && doc.contains("firstScene") && doc["firstScene"].is_string())
            first = doc["firstScene"].get<std::string>();
    }
    if (first.empty()) return "no first scene (assets/game.json has none)";
    return w.scenes().LoadNow(first);
}

}  // namespace zentik
