// SPDX-FileCopyrightText: 2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The browser's host: the game's files are in the page's two data packages (kAssetRoots), the data
// folder is kept in the page's localStorage (kDataFolder, each file put there inside its write:
// WebStorage.hpp), the font is the copy shipped in the first package beside its licence, and the
// time is the page's since it began loading. The files of the second package, loaded after the
// first frame, are arriving until it is in.
#include <memory>

#include "platform/services/Host.hpp"

namespace zentik {

// Where the data packages put the game's files (scripts/web/package-data.py).
inline constexpr const char* kWebAssetsRoot = "/zentik/assets";
inline constexpr const char* kWebGeneratedRoot = "/zentik/generated";
inline constexpr const char* kWebFontFolder = "/zentik/fonts";
// The list of the files in the page's second data package, one full path a line, in the first
// package: they are on their way until the page says the second package is in
// (`Module.zentikRestArrived`, web/shell.js).
inline constexpr const char* kWebLateList = "/zentik/late.txt";
// The folder kept in the browser's storage (WebStorage.hpp).
inline constexpr const char* kWebDataFolder = "/zentik-data";

std::shared_ptr<Host> MakeWebHost();

}  // namespace zentik
