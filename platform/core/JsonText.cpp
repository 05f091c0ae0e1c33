// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/core/JsonText.hpp"

#include <nlohmann/json.hpp>

namespace zentik {

// ParseJson runs the JsonDepth scan first and hands a text to the JSON library only when it stays
// within kMaxJsonDepth; what the library throws comes back through `fail` as the error text. The
// scan keeps just a depth and an in-string flag, so it doesn't check that brackets match in kind.
// IsUtf8 and DumpJson stand apart from that path.
int JsonDepth(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Steps over the escaped character, so that in "a\"[" the inner quote doesn't end the
            // string and the bracket isn't counted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
            // With a limit of 200 the 201st open level returns 201 at once, which is the value
            // ParseJson's comparison needs to refuse the text.
            if (deepest > limit) return deepest;
        } else if (c == ']' || c == '}') {
            if (depth > 0) --depth;
        }
    }
    return deepest;
}

bool IsUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const unsigned c = *p++;
        if (c < 0x80) continue;
        int more = 0;
        // `least` is the smallest code point that needs this many bytes: C0 80 decodes to 0, below
        // 0x80, and is refused as overlong.
        unsigned code = 0, least = 0;
        if ((c & 0xE0) == 0xC0) {
            more = 1, code = c & 0x1F, least = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            more = 2, code = c & 0x0F, least = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            more = 3, code = c & 0x07, least = 0x10000;
        } else {
            return false;
        }
        // Must come before the loop, which reads `more` bytes from p unchecked.
        if (end - p < more) return false;
        for (int i = 0; i < more; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
            code = (code << 6) | (p[i] & 0x3F);
        }
        p += more;
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    }
    return true;
}

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* error) {
    auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (JsonDepth(text, kMaxJsonDepth) > kMaxJsonDepth)
        return fail("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // parse_error carries the position; out_of_range (a number too large) and the others
        // name the fault in their text.
        return fail(e.what());
    } catch (const std::exception& e) {
        return fail(std::string("not valid JSON: ") + e.what());
    }
}

std::string DumpJson(const nlohmann::json& value, int indent) {
    return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace zentik
