// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/core/Log.hpp"

#include <iostream>

#include "platform/core/Trace.hpp"

namespace zentik {

namespace {
// Log escapes a line once and gives the same text to stderr and to the trace; this flag silences
// stderr alone, so trace events still go out in quiet mode. LogEscaped walks the bytes, copying
// printable ASCII, line breaks, tabs and whole sequences that Utf8Length accepts, and writes what
// remains as hex.
bool toStderr = true;
}

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void SetLogToStderr(bool on) { toStderr = on; }

namespace {
// The length of the well-formed UTF-8 sequence at the start of `s` (not an overlong form, a
// surrogate or beyond U+10FFFF), 0 when there is none.
size_t Utf8Length(std::string_view s) {
    const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    // Reads the first byte without a size check, so `s` must not be empty; LogEscaped calls it
    // only while i is inside the text.
    const unsigned char c = b(0);
    size_t n = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF)
        n = 2;
    else if (c >= 0xE0 && c <= 0xEF)
        n = 3, lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
    else if (c >= 0xF0 && c <= 0xF4)
        n = 4, lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
    else
        return 0;
    // Only the second byte has a narrowed range, and that is enough to refuse overlong forms and
    // surrogates: ED A0 80 would be U+D800, but after ED `hi` is 9F, so A0 fails.
    if (s.size() < n || b(1) < lo || b(1) > hi) return 0;
    for (size_t i = 2; i < n; ++i)
        if (b(i) < 0x80 || b(i) > 0xBF) return 0;
    return n;
}
}  // namespace

std::string LogEscaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            if (const size_t n = Utf8Length(text.substr(i)); n > 0) {
                out.append(text.substr(i, n));
                i += n;
                continue;
            }
        } else if (c >= 0x20 && c != 0x7F) {
            out += static_cast<char>(c);
            ++i;
            continue;
        } else if (c == '\n' || c == '\t') {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        // Escapes a single byte and resumes at the next, so a broken sequence doesn't swallow what
        // follows: E2 and then 'A' gives \xe2A.
        static constexpr char kHex[] = "0123456789abcdef";
        out += "\\x";
        out += kHex[c >> 4];
        out += kHex[c & 15];
        ++i;
    }
    return out;
}

void Log(LogLevel level, std::string_view text) {
    const std::string line = LogEscaped(text);
    if (toStderr) std::cerr << "[" << LogLevelName(level) << "] " << line << '\n';
    Trace::Emit("log", {{"level", LogLevelName(level)}, {"text", line}});
}

}  // namespace zentik
