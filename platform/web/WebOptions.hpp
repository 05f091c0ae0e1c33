// SPDX-FileCopyrightText: 2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the page's address asks of the game (`?lang=ru&trace=console`), and the command line that
// makes of it for the engine's own option parser. Plain C++, so that the desktop's tests can read it.
#include <string>
#include <vector>

namespace zentik::web {

struct PageOptions {
    std::string lang;             // "en", "ru", "uk", or "" for the browser's choice
    bool traceToConsole = false;  // trace=console
};

// `query` is location.search ("?a=b&c=d" or ""); unknown keys are ignored, a value is percent-decoded.
PageOptions ParsePageQuery(const std::string& query);
// The arguments for ParseOptions: the canvas's size (a window, never full screen: the page decides
// that), a kiosk's back key, the language, and the data folder.
std::vector<std::string> ProgramArguments(const PageOptions& page, int width, int height);

}  // namespace zentik::web
