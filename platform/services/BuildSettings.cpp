// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/services/BuildSettings.hpp"

#include <nlohmann/json.hpp>
#include <regex>

#include "platform/core/JsonText.hpp"

namespace zentik {

namespace {
// The shapes each value may have. None of them can add a path, a query, a second recipient or
// another scheme to the addresses built from it.
const std::regex& OriginShape() {
    static const std::regex r(R"(https?://[A-Za-z0-9.-]+(:[0-9]{1,5})?)");
    return r;
}
const std::regex& PackageShape() {
    // Needs at least two parts, each starting with a letter: "org.example.app" passes, "app" and
    // "org.2app" do not.
    static const std::regex r(R"([A-Za-z][A-Za-z0-9_]*(\.[A-Za-z][A-Za-z0-9_]*)+)");
    return r;
}
const std::regex& EmailShape() {
    static const std::regex r(R"([A-Za-z0-9._+-]+@[A-Za-z0-9.-]+)");
    return r;
}
// An http(s) address with a host and no spaces, quotes or control characters.
const std::regex& AddressShape() {
    static const std::regex r(R"(https?://[A-Za-z0-9.-]+(:[0-9]{1,5})?(/[A-Za-z0-9._~%!$&()*+,;=:@/?-]*)?)");
    return r;
}

bool Matches(const nlohmann::json& v, const std::regex& shape) {
    if (!v.is_string()) return false;
    const auto& s = v.get_ref<const std::string&>();
    // The length is tested first, so the expression never runs on more than 2048 bytes.
    // regex_match must cover the whole string; a search would accept a good address with anything
    // around it.
    return s.size() <= 2048 && std::regex_match(s, shape);
}
}  // namespace

std::vector<std::string> BuildSettings::Apply(const nlohmann::json& doc, const std::string& source) {
    std::vector<std::string> problems;
    if (!doc.is_object()) return {source + ": settings must be one JSON object; none taken"};
    auto refuse = [&](const std::string& key, const std::string& shape) {
        problems.push_back(source + ": '" + key + "' must be " + shape + "; the value before stays");
    };
    auto text = [&](const char* key, const std::regex& shape, const char* what, std::string& into) {
        // The key must be known to exist before doc[key] below: reading a missing key of a const
        // JSON object is undefined.
        if (!doc.contains(key)) return;
        if (Matches(doc[key], shape))
            into = doc[key].get<std::string>();
        else
            refuse(key, what);
    };
    text("storeOrigin", OriginShape(), "http(s)://host[:port] without a path", storeOrigin);
    text("packageId", PackageShape(), "a dotted package id (org.example.app)", packageId);
    text("siblingPackageId", PackageShape(), "a dotted package id (org.example.app)", siblingPackageId);
    text("supportEmail", EmailShape(), "a plain address (name@host)", supportEmail);
    if (doc.contains("catalogueUrl")) {
        const auto& urls = doc["catalogueUrl"];
        if (!urls.is_object()) {
            refuse("catalogueUrl", "an object from language name to an http(s) address");
        } else {
            // Merged language by language: a refused address does not stop the others, and a
            // language the document leaves out keeps the address it had.
            for (const auto& [language, url] : urls.items()) {
                if (language.empty() || language.size() > 64 || !Matches(url, AddressShape()))
                    refuse("catalogueUrl." + language, "an http(s) address");
                else
                    catalogueUrl[language] = url.get<std::string>();
            }
        }
    }
    if (doc.contains("kiosk")) {
        if (doc["kiosk"].is_boolean())
            kiosk = doc["kiosk"].get<bool>();
        else
            refuse("kiosk", "true or false");
    }
    if (doc.contains("dpi")) {
        const auto& v = doc["dpi"];
        // is_number() has to come first, because get<double>() throws on a text. Both ends are
        // accepted. 0 is refused, so a document cannot bring back the "what the display says"
        // default once a value is set.
        if (v.is_number() && v.get<double>() >= 20 && v.get<double>() <= 2000)
            dpi = v.get<float>();
        else
            refuse("dpi", "a number of pixels per inch from 20 to 2000");
    }
    // Keep this list in step with the keys read above. A key read there but absent here would be
    // applied and also reported as unknown.
    static const char* const known[] = {"storeOrigin", "packageId", "siblingPackageId", "supportEmail", "catalogueUrl",
                                        "kiosk",       "dpi"};
    for (const auto& [key, value] : doc.items()) {
        bool isKnown = false;
        for (const char* k : known) isKnown = isKnown || key == k;
        if (!isKnown) problems.push_back(source + ": unknown setting '" + key + "' ignored");
    }
    return problems;
}

std::vector<std::string> BuildSettings::ApplyText(const std::string& text, const std::string& source) {
    std::string why;
    auto doc = ParseJson(text, &why);
    // Returns before Apply(), so no field has been touched when the text does not parse.
    if (!doc) return {source + ": not read (" + why + "); none taken"};
    return Apply(*doc, source);
}

}  // namespace zentik
