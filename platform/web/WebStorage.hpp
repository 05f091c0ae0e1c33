// SPDX-FileCopyrightText: 2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The data folder (preferences, caches, progress) in the browser's IndexedDB: Emscripten's IDBFS
// mounted at kWebDataFolder. The page's files live in memory; IndexedDB is read into them once, at
// start, before the game reads its preferences, and every finished write (files::SetAfterWriteHook)
// copies the folder back. Copies never overlap: a write during one is copied by the next.
#include <functional>

namespace zentik::web {

// Mounts the folder and reads IndexedDB into it; `ready` runs once that is done (or has failed: the
// game then starts with a fresh folder, and says so in one log line).
void MountDataFolder(std::function<void()> ready);
// Copies the folder to IndexedDB now (or as soon as the copy under way ends).
void StoreDataFolder();

}  // namespace zentik::web
