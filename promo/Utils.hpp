// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The catalogue's cache in the data folder, per language: the descriptor's file (named by the
// phrase "More_apps_filename") and icon i as "Norvane_MoreAppIcon_" + language + i + ".png".
// The page and the our-games button of the main screen both read icons through here.
//
// The icons belong to the descriptor they came with. Beside the descriptor a small record
// (its file name + ".icons") says, for each icon file, the version and the address it was
// downloaded for; an icon file that the record does not tie to the cached descriptor's item
// (left by an older version, or by a refresh that a crash or the network cut short) counts as
// not cached: it is downloaded again and never shown beside another app's title.
#include <optional>
#include <string>

#include "platform/render/Textures.hpp"

namespace zentik::MoreAppsPage {

// A decoded picture: the key of a runtime texture (Textures::FromPng).
struct Texture2D {
    std::string key;
};

struct MoreAppsDescriptor;

struct Utils {
    // What a card shows where an icon is not (yet) a picture.
    static constexpr const char* kIconStandIn = "art/promo/net_ikonki.svg";

    // The cached descriptor's path; "" when the language names no file, or a name that is not a
    // plain file name (it would reach outside the data folder).
    static std::string GetSettingsFilePath();
    static bool ConfigFileExists();
    static std::string GetImagePath(int index);
    // The record of which icon belongs to which descriptor ("" when there is no cache file name).
    static std::string GetIconsRecordPath();
    // Whether icon file `index` is there and was downloaded for item `index` of `desc`.
    static bool IconCached(int index, const MoreAppsDescriptor& desc);
    // Records icon file `index` as downloaded for item `index` of `desc` (false: not recorded).
    static bool NoteIcon(int index, const MoreAppsDescriptor& desc);
    // The file as a picture, decoded on another thread: `standIn` is shown until it is ready,
    // and for good if it does not decode. Nothing when the file is missing, over 1 MiB, or
    // its header is no PNG or a picture too large to show (one log line).
    static std::optional<Texture2D> LoadPNG(const std::string& filePath, const std::string& standIn = kIconStandIn);
    // A sprite showing the whole picture; an empty path for no picture.
    static SpritePath SpriteFromTex2d(const std::optional<Texture2D>& texture);
    // Icon `index` of the current language as a sprite; empty when it is not cached.
    static SpritePath GetSprite(int index, const std::string& standIn = kIconStandIn);
    // The descriptor's address for the current language: the build settings' catalogueUrl,
    // else the phrase "configFileUrl"; "" when neither names one.
    static std::string ConfigFileUrl();
    // Whether a text is a plain file name: no folder separators, not "." or "..", no control
    // characters, at most 128 bytes.
    static bool PlainFileName(const std::string& name);
};

}  // namespace zentik::MoreAppsPage
