// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whole-file reads and writes in the app's data folder (and anywhere else the game names).
// Writes are atomic: a temporary file beside the target, flushed to disk, then renamed over
// it and the folder flushed, so a crash at any moment leaves either the old file or the new
// one, never a torn one. A temporary file left by a crash is never read and does not stand
// in the way of the next write.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zentik::files {

// The content of a regular file; nullopt when it is missing, a folder, or unreadable. Opened
// without blocking, so a FIFO or a device under the name never hangs the game: anything that is
// not a regular file is refused with one log line.
std::optional<std::string> ReadText(const std::string& path);
std::optional<std::vector<uint8_t>> ReadBytes(const std::string& path);
// False (and one log line naming the file and the reason) when the file could not be
// replaced; the old content is then untouched.
bool WriteText(const std::string& path, const std::string& text);
bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
// Removes the temporary files that unfinished writes of `path` left (a crash between the create
// and the rename): every `path.tmp.<pid>.<n>` whose writer is no longer running. Returns how
// many went (and says so in one log line). Preferences call it when they open their file.
int RemoveStaleTemporaries(const std::string& path);
// The same for every file of `folder` whose name begins with `namePrefix`: removes each
// `<name>.tmp.<pid>.<n>` there whose writer is no longer running.
int RemoveStaleTemporariesOf(const std::string& folder, const std::string& namePrefix);
// Sets a damaged file aside for whoever wants to look at it (".damaged", else ".damaged.N"), so
// that the next write starts afresh; one log line names it as `what` ("preferences file").
void SetAside(const std::string& file, const std::string& what);
bool Exists(const std::string& path);
// Removes a file (or an empty folder). True when it is gone afterwards, also when it was
// never there; false when it is still there (a non-empty folder, no permission).
bool Delete(const std::string& path);
bool MakeFolders(const std::string& path);

// The app's persistent data folder: set by the driver (--data-dir), else the one the host names
// (on the desktop $XDG_DATA_HOME/zentik for an absolute XDG_DATA_HOME, else
// ~/.local/share/zentik, else ./zentik-data).
// Created on first use, readable by the user alone (0700).
const std::string& DataFolder();
void SetDataFolder(std::string path);
// A path inside the data folder.
std::string DataPath(const std::string& name);

// Runs after every write that succeeded, with the file's path: a platform whose files live in
// memory until it copies them out (the browser's, into localStorage) copies them here, and the write
// is reported done only when the hook answers true. False (the hook has logged why) makes the write
// a failed one; the new content is then in memory but not kept. Empty to remove.
void SetAfterWriteHook(std::function<bool(const std::string& path)> hook);

// Tests only: runs between the flushed temporary file and the rename (the moment a crash
// would hurt most); empty to remove.
void SetBeforeRenameHook(std::function<void(const std::string& temporary)> hook);

}  // namespace zentik::files
