// SPDX-FileCopyrightText: 2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The browser's host: the game's files are in the page's data package (kAssetRoots), the data folder
// is kept in the page's localStorage (kDataFolder, each file put there inside its write:
// WebStorage.hpp), the font is the copy shipped in the package beside its licence, and the time is
// the page's since it began loading.
#include <memory>

#include "platform/services/Host.hpp"

namespace zentik {

// Where the page's data package puts the game's files (app/CMakeLists.txt's --preload-file lines).
inline constexpr const char* kWebAssetsRoot = "/zentik/assets";
inline constexpr const char* kWebGeneratedRoot = "/zentik/generated";
inline constexpr const char* kWebFontFolder = "/zentik/fonts";
// The folder kept in the browser's storage (WebStorage.hpp).
inline constexpr const char* kWebDataFolder = "/zentik-data";

std::shared_ptr<Host> MakeWebHost();

}  // namespace zentik
