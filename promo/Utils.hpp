#pragma once
// The catalogue's cache in the data folder, per language: the descriptor's file (named by the
// phrase "More_apps_filename") and icon i as "Norvane_MoreAppIcon_" + language + i + ".png".
// The page and the our-games button of the main screen both read icons through here.
#include <optional>
#include <string>

#include "platform/render/Textures.hpp"

namespace zentik::MoreAppsPage {

// A decoded picture: the key of a runtime texture (Textures::FromPng).
struct Texture2D {
    std::string key;
};

struct Utils {
    // The cached descriptor's path; "" when the language names no file, or a name that is not a
    // plain file name (it would reach outside the data folder).
    static std::string GetSettingsFilePath();
    static bool ConfigFileExists();
    static std::string GetImagePath(int index);
    // The file decoded as a picture; nothing when it is missing or does not decode (one log line).
    static std::optional<Texture2D> LoadPNG(const std::string& filePath);
    // A sprite showing the whole picture; an empty path for no picture.
    static SpritePath SpriteFromTex2d(const std::optional<Texture2D>& texture);
    // Icon `index` of the current language as a sprite; empty when it is not cached.
    static SpritePath GetSprite(int index);
    // The descriptor's address for the current language: the build settings' catalogueUrl,
    // else the phrase "configFileUrl"; "" when neither names one.
    static std::string ConfigFileUrl();
    // Whether a text is a plain file name: no folder separators, not "." or "..", no control
    // characters, at most 128 bytes.
    static bool PlainFileName(const std::string& name);
};

}  // namespace zentik::MoreAppsPage
