// SPDX-FileCopyrightText: 2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web/WebOptions.hpp"

#include <algorithm>

#include "platform/web/WebHost.hpp"

namespace zentik::web {

namespace {
// Undoes the percent-encoding of one key or value. A '%' without two hex digits after it stays as
// it is, so "100%" comes through unchanged.
std::string Decode(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        auto hex = [](char h) {
            if (h >= '0' && h <= '9') return h - '0';
            if (h >= 'a' && h <= 'f') return h - 'a' + 10;
            if (h >= 'A' && h <= 'F') return h - 'A' + 10;
            return -1;
        };
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
            // "%41" gives 4 * 16 + 1 = 65, the letter 'A'.
            out += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}
}  // namespace

PageOptions ParsePageQuery(const std::string& query) {
    PageOptions page;
    std::string rest = !query.empty() && query.front() == '?' ? query.substr(1) : query;
    size_t start = 0;
    // `start` ends one past the length, after the last pair. An empty query makes one pass with an
    // empty key, which matches nothing.
    while (start <= rest.size()) {
        size_t end = rest.find('&', start);
        if (end == std::string::npos) end = rest.size();
        const std::string pair = rest.substr(start, end - start);
        const size_t eq = pair.find('=');
        // The pair is split before it is decoded, so an encoded '&' or '=' stays part of its
        // value. Without '=' the whole pair is the key and the value is empty.
        const std::string key = Decode(pair.substr(0, eq));
        const std::string value = eq == std::string::npos ? "" : Decode(pair.substr(eq + 1));
        // When a key is repeated, its last value wins.
        if (key == "lang") page.lang = value;
        if (key == "trace") page.traceToConsole = value == "console";
        start = end + 1;
    }
    return page;
}

std::vector<std::string> ProgramArguments(const PageOptions& page, int width, int height) {
    // A page is left through the browser, never by the back key (Escape), which would leave a
    // stopped canvas: the game runs as a kiosk does.
    std::vector<std::string> args = {"--windowed", "--kiosk", "--data-dir", kWebDataFolder};
    // An element with no measured size passes no --size at all, rather than "0x0".
    if (width > 0 && height > 0) {
        args.push_back("--size");
        args.push_back(std::to_string(width) + "x" + std::to_string(height));
    }
    if (!page.lang.empty()) {
        args.push_back("--lang");
        args.push_back(page.lang);
    }
    return args;
}

}  // namespace zentik::web
