// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one way the game turns a text into JSON. Every failure of the JSON library (a syntax
// error, a number out of range such as 1e400, bad UTF-8 in a text, ...) becomes an error text,
// never an exception; a document nested deeper than kMaxJsonDepth is refused by a scan of the
// text before anything is built, so that no recursive copy, comparison or dump of it can run
// out of stack. Scenes, templates, tables, preferences and game settings all read through this.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace zentik {

// Far above anything the game's own files use (a scene is about a dozen levels deep).
inline constexpr int kMaxJsonDepth = 200;

// The document, or nullopt with `error` (when given) set to the reason, with its position.
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* error = nullptr);

// The deepest nesting of arrays and objects in the text (strings skipped), stopping as soon as it
// passes `limit`; for a text that is not JSON the figure means nothing, but is still bounded.
int JsonDepth(std::string_view text, int limit);

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool IsUtf8(std::string_view text);

// The value as JSON text; bytes that are not UTF-8 are replaced rather than thrown on.
std::string DumpJson(const nlohmann::json& value, int indent = -1);

}  // namespace zentik
