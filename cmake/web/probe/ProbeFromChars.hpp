// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// For the web probe alone: Emscripten 3.1.6's libc++ has no floating-point std::from_chars, which the
// level settings' number parse uses. This stand-in (fixed notation: an optional '-', digits, an optional
// '.' and digits) lets the probe link the game; the web build replaces it with an adapter of its own.
#pragma once
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

namespace std {
inline from_chars_result from_chars(const char* first, const char* last, float& value, chars_format) {
    const char* p = first;
    if (p < last && *p == '-') ++p;
    const char* digits = p;
    while (p < last && *p >= '0' && *p <= '9') ++p;
    bool any = p > digits;
    if (p < last && *p == '.') {
        const char* fraction = ++p;
        while (p < last && *p >= '0' && *p <= '9') ++p;
        any = any || p > fraction;
        if (!any) p = fraction - 1;
    }
    if (!any) return {first, errc::invalid_argument};
    const string text(first, p);
    char* end = nullptr;
    const float parsed = strtof(text.c_str(), &end);
    if (end != text.c_str() + text.size()) return {first, errc::invalid_argument};
    value = parsed;
    return {p, errc()};
}
}  // namespace std
