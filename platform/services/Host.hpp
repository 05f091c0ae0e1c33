// SPDX-FileCopyrightText: 2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The facts of the platform the game runs on, answered in one place: where the game's own files
// are, where it may write, which font files to open, and how long the program has run. Each
// platform has one host: the desktop's is platform/desktop/DesktopHost (the only code that reads
// /proc or asks fontconfig); a browser's or a phone's is another adapter beside it. The program
// hands its host over in main, before anything asks (app/main.cpp, the tests' main); until then
// the bare host answers, which knows nothing of its platform.
#include <memory>
#include <string>
#include <vector>

namespace zentik {

// The game's font, Andika, as files SDL_ttf can open; "" for a face the platform does not have.
struct FontFiles {
    std::string regular;
    std::string bold;
};

class Host {
public:
    virtual ~Host() = default;
    // The folders the game's files are read from, searched in order (Resources); empty when they
    // cannot be found, and the game then says so and does not start.
    virtual std::vector<std::string> AssetRoots() const = 0;
    // The folder the game keeps its preferences, settings and downloads in, unless the driver names
    // one (--data-dir). Asked once; files::DataFolder creates it.
    virtual std::string DataFolder() const = 0;
    // The regular and bold Andika. The system's fonts on the desktop; a platform that has none to
    // offer (the browser) ships a copy of the font with its licence among its assets and returns
    // those files' paths.
    virtual FontFiles Fonts() const = 0;
    // Milliseconds since the program began, for the start-up figures of the first frames.
    virtual long MillisecondsSinceStart() const = 0;
    // The game's files that are on their way but not yet there, as full paths under the asset
    // roots: a page shows its first screen before the rest of its data has arrived. A file listed
    // here is waited for, not missing. Empty once everything is in, and always on the desktop.
    virtual const std::vector<std::string>& ArrivingFiles() const;

    // The program's host, set once in main before any thread starts.
    static void Set(std::shared_ptr<Host> host);
    static const Host& Get();
};

}  // namespace zentik
