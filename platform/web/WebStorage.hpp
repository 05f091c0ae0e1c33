// SPDX-FileCopyrightText: 2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The data folder (preferences, caches, progress) in the browser: the page's files live in memory
// (kWebDataFolder), and every file of the folder is kept in the page's localStorage, one entry a
// file. The folder is read from there once, at start, before the game reads its preferences; every
// finished write of a file in it (files::SetAfterWriteHook) puts the file there before the write
// returns, so a write reported done survives a tab closed the moment after. A write the browser
// refuses (the origin's quota is full, storage is blocked) is a failed write.
//
// Earlier versions kept the folder in IndexedDB (Emscripten's IDBFS): the first start that finds
// no folder in localStorage reads that database and moves what it holds over, once.
#include <functional>
#include <string>

namespace zentik::web {

// Reads the folder (localStorage; the first time also IndexedDB); `ready` runs once that is done
// or has failed (the game then starts with what could be read, and says so in one log line).
void MountDataFolder(std::function<void()> ready);
// Puts one file of the folder into localStorage, and drops the entries of files no longer in the
// folder; true when localStorage holds it.
bool StoreFile(const std::string& path);

}  // namespace zentik::web
