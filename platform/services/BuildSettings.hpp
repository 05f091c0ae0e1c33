// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's build settings: where its store pages, its support mail and its catalogue of the
// maker's apps live, and whether it runs as a kiosk. The game ships them in assets/settings.json;
// a settings.json in the data folder may override any key of it (a self-hosted catalogue, a test
// server). Every value is checked for its shape before it is taken, because each one ends up in
// an address the game hands to the system: a bad or unknown value is one log line and the value
// before it stays.
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace zentik {

struct BuildSettings {
    // http(s)://host[:port], no path: the store whose app pages the game opens.
    std::string storeOrigin;
    // This app's package id in the store, and the sibling app's (the letters game the main
    // screen promotes): dotted names of letters, digits and underscores.
    std::string packageId;
    std::string siblingPackageId;
    // A plain name@host address for the support mail.
    std::string supportEmail;
    // The catalogue descriptor's http(s) address, by language name ("English", "Russian", ...).
    std::map<std::string, std::string> catalogueUrl;
    // A kiosk leaves only through the about window's quit button, never by the back key.
    bool kiosk = false;
    // The screen's pixels per inch, for a display that does not report it or reports it wrong
    // (--dpi wins over it); 0: what the display says.
    float dpi = 0;

    // Takes every well-formed known key of `doc` over the current values; returns one line for
    // each value refused (and for a document that is not an object), naming `source`.
    std::vector<std::string> Apply(const nlohmann::json& doc, const std::string& source);
    // Apply() from a file's text; a file that does not parse is one line and changes nothing.
    std::vector<std::string> ApplyText(const std::string& text, const std::string& source);
};

}  // namespace zentik
