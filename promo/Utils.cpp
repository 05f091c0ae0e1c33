// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "promo/Utils.hpp"

#include <nlohmann/json.hpp>

#include "platform/core/JsonText.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/files/Files.hpp"
#include "platform/services/Localization.hpp"
#include "platform/services/SystemServices.hpp"
#include "promo/MoreAppsHandler.hpp"

namespace zentik::MoreAppsPage {

namespace {
// Finds, checks and loads the catalogue's cached files for the current language. Paths are built
// from localization texts, and an empty path, meaning no usable name, is handled like a missing
// file. NoteIcon records which version and address an icon file came from, and IconCached compares
// that with the descriptor at hand. The icon file has to be in place before NoteIcon is called, or
// an old picture would pass as the new one. GetSprite loads the file without asking the record.
constexpr size_t kMaxIconBytes = 1u << 20;

// The icons' record: a list, entry i {"Version": v, "IconUrl": address} for icon file i, or
// null. Anything unreadable reads as an empty record (every icon is downloaded again).
nlohmann::json ReadRecord(const std::string& path) {
    if (path.empty()) return nlohmann::json::array();
    const std::optional<std::string> text = files::ReadText(path);
    // The 1 MiB limit for icons bounds the record too.
    if (!text || text->size() > kMaxIconBytes) return nlohmann::json::array();
    std::optional<nlohmann::json> record = ParseJson(*text, nullptr);
    return record && record->is_array() ? std::move(*record) : nlohmann::json::array();
}
}  // namespace

// Counts bytes, not letters: 128 pass, 129 do not. The loop reads unsigned char because bytes from
// 128 up, as in UTF-8 letters, would be negative in a signed char and be refused as control
// characters.
bool Utils::PlainFileName(const std::string& name) {
    if (name.empty() || name.size() > 128 || name == "." || name == "..") return false;
    for (unsigned char c : name)
        if (c < 32 || c == 127 || c == '/' || c == '\\') return false;
    return true;
}

std::string Utils::GetSettingsFilePath() {
    const std::optional<std::string> name = world().localization().Text("More_apps_filename");
    if (!name || !PlainFileName(*name)) {
        LogError("MoreAppsPage: no plain cache file name for " + world().localization().language());
        return "";
    }
    return files::DataPath(*name);
}

bool Utils::ConfigFileExists() {
    const std::string path = GetSettingsFilePath();
    return !path.empty() && files::Exists(path);
}

std::string Utils::GetImagePath(int index) {
    // The language name is checked readable text (Localization), but not a file name: a name
    // with a separator would leave the data folder.
    const std::string name =
        "Norvane_MoreAppIcon_" + world().localization().language() + std::to_string(index) + ".png";
    return PlainFileName(name) ? files::DataPath(name) : "";
}

std::string Utils::GetIconsRecordPath() {
    const std::string path = GetSettingsFilePath();
    return path.empty() ? "" : path + ".icons";
}

// Relies on desc.Items holding at least AppsCount entries, since the index is checked against
// AppsCount alone.
bool Utils::IconCached(int index, const MoreAppsDescriptor& desc) {
    if (index < 0 || index >= desc.AppsCount) return false;
    const std::string icon = GetImagePath(index);
    if (icon.empty() || !files::Exists(icon)) return false;
    const nlohmann::json record = ReadRecord(GetIconsRecordPath());
    // A record of 3 entries has nothing for index 3, and reading past the end of a const JSON
    // array is undefined.
    if (static_cast<size_t>(index) >= record.size()) return false;
    const nlohmann::json& entry = record[static_cast<size_t>(index)];
    if (!entry.is_object()) return false;
    const auto version = entry.find("Version");
    const auto url = entry.find("IconUrl");
    // The type checks come first because get throws on a wrong type. Both values must match: a new
    // version with an unchanged address still makes the icon count as not cached.
    return version != entry.end() && version->is_number_integer() && version->get<long long>() == desc.Version &&
           url != entry.end() && url->is_string() &&
           url->get_ref<const std::string&>() == desc.Items[static_cast<size_t>(index)].IconUrl;
}

// Rewrites the whole record with one entry changed. With AppsCount 4, a record of 6 is cut to 4;
// an empty record and index 2 give null, null, entry. An unreadable record starts afresh, so the
// other icons then count as not cached.
bool Utils::NoteIcon(int index, const MoreAppsDescriptor& desc) {
    const std::string path = GetIconsRecordPath();
    if (path.empty() || index < 0 || index >= desc.AppsCount) return false;
    nlohmann::json record = ReadRecord(path);
    // Entries past the descriptor's end belong to icons that are gone.
    while (record.size() > static_cast<size_t>(desc.AppsCount)) record.erase(record.size() - 1);
    while (record.size() <= static_cast<size_t>(index)) record.push_back(nullptr);
    record[static_cast<size_t>(index)] = {{"Version", desc.Version},
                                          {"IconUrl", desc.Items[static_cast<size_t>(index)].IconUrl}};
    return files::WriteText(path, DumpJson(record, -1));
}

std::optional<Texture2D> Utils::LoadPNG(const std::string& filePath, const std::string& standIn) {
    if (filePath.empty() || !files::Exists(filePath)) return std::nullopt;
    std::optional<std::string> bytes = files::ReadText(filePath);
    if (!bytes || bytes->size() > kMaxIconBytes) return std::nullopt;
    const Texture2D texture{"moreapps:" + filePath};
    if (!Textures::FromPngBehind(texture.key, std::move(*bytes), standIn)) {
        Textures::Remove(texture.key);  // not the picture an earlier file of this name gave
        return std::nullopt;
    }
    return texture;
}

SpritePath Utils::SpriteFromTex2d(const std::optional<Texture2D>& texture) {
    if (!texture) return {};
    return SpritePath(texture->key);  // a runtime picture is drawn by its key
}

SpritePath Utils::GetSprite(int index, const std::string& standIn) {
    return SpriteFromTex2d(LoadPNG(GetImagePath(index), standIn));
}

std::string Utils::ConfigFileUrl() {
    World& w = world();
    const auto& urls = w.system().settings().catalogueUrl;
    // An empty address in the settings counts as none, so the phrase is still tried.
    if (auto it = urls.find(w.localization().language()); it != urls.end() && !it->second.empty()) return it->second;
    return w.localization().Text("configFileUrl").value_or("");
}

}  // namespace zentik::MoreAppsPage
