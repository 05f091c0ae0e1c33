#pragma once
// Whole-file reads and writes in the app's data folder (and anywhere else the game names).
// Writes are atomic: a temporary file beside the target, flushed to disk, then renamed over
// it, so a crash at any moment leaves either the old file or the new one, never a torn one.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zentik::files {

std::optional<std::string> ReadText(const std::string& path);
std::optional<std::vector<uint8_t>> ReadBytes(const std::string& path);
bool WriteText(const std::string& path, const std::string& text);
bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
bool Exists(const std::string& path);
bool Delete(const std::string& path);
bool MakeFolders(const std::string& path);

// The app's persistent data folder: set by the driver (--data-dir), else
// $XDG_DATA_HOME/zentik, else ~/.local/share/zentik. Created on first use.
const std::string& DataFolder();
void SetDataFolder(std::string path);
// A path inside the data folder.
std::string DataPath(const std::string& name);

}  // namespace zentik::files
