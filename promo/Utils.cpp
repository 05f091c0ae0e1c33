#include "promo/Utils.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/files/Files.hpp"
#include "platform/services/Localization.hpp"
#include "platform/services/SystemServices.hpp"

namespace zentik::MoreAppsPage {

namespace {
constexpr size_t kMaxIconBytes = 1u << 20;
}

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

std::optional<Texture2D> Utils::LoadPNG(const std::string& filePath) {
    if (filePath.empty() || !files::Exists(filePath)) return std::nullopt;
    const std::optional<std::string> bytes = files::ReadText(filePath);
    if (!bytes || bytes->size() > kMaxIconBytes) return std::nullopt;
    const Texture2D texture{"moreapps:" + filePath};
    if (!Textures::FromPng(texture.key, *bytes)) {
        Textures::Remove(texture.key);  // not the picture an earlier file of this name gave
        return std::nullopt;
    }
    return texture;
}

SpritePath Utils::SpriteFromTex2d(const std::optional<Texture2D>& texture) {
    if (!texture) return {};
    return SpritePath(texture->key);  // a runtime picture is drawn by its key
}

SpritePath Utils::GetSprite(int index) { return SpriteFromTex2d(LoadPNG(GetImagePath(index))); }

std::string Utils::ConfigFileUrl() {
    World& w = world();
    const auto& urls = w.system().settings().catalogueUrl;
    if (auto it = urls.find(w.localization().language()); it != urls.end() && !it->second.empty()) return it->second;
    return w.localization().Text("configFileUrl").value_or("");
}

}  // namespace zentik::MoreAppsPage
