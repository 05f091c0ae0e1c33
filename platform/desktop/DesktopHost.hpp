// SPDX-FileCopyrightText: 2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop's host (Linux): the game's files beside the program, the data folder by the XDG
// rules, the font through fontconfig, the time since the program began. The only code that reads
// /proc or asks fontconfig.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/Host.hpp"

namespace zentik {

std::shared_ptr<Host> MakeDesktopHost();

// Where the game's files are for a program at `program` (an absolute path), found at run time so
// that neither an installed game nor a build tree depends on where it was built:
//   <bin>/../share/zentik            an installed game (any prefix; game.json must be there);
//   zentik-assets.txt                a build tree: the file that CMake writes at the top of the
//                                    build folder, one root a line, found in the program's folder
//                                    or up to four folders above it.
// Empty when neither is there.
std::vector<std::string> FindAssetRoots(const std::string& program);
// The running program's own path (/proc/self/exe), "" when it cannot be read.
std::string ProgramPath();

// The data folder by the environment that `lookup` reads (getenv; the tests hand their own):
// $XDG_DATA_HOME/zentik (an absolute XDG_DATA_HOME only), else $HOME/.local/share/zentik, else
// ./zentik-data.
std::string DesktopDataFolder(const std::function<const char*(const char*)>& lookup);

// The files fontconfig picks for `family`, regular and bold, each taken only when the picked font is
// of that family and, for bold, of a bold weight: fontconfig always answers, with a substitute when
// the family is not installed. "" for a face that is not found.
FontFiles FindFontFiles(const std::string& family);

}  // namespace zentik
