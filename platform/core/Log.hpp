// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Log lines: to stderr and, when a trace is open, as "log" events with their level. Lines
// often carry text from outside (a server's answer, a file's name), so what is not readable
// UTF-8 text (a byte of a broken sequence, a control character other than a line break or a
// tab) goes out as \xNN: a log never echoes raw bytes to the terminal.
#include <string>
#include <string_view>

namespace zentik {

enum class LogLevel { Info, Warning, Error };

void Log(LogLevel level, std::string_view text);
inline void LogInfo(std::string_view text) { Log(LogLevel::Info, text); }
inline void LogWarning(std::string_view text) { Log(LogLevel::Warning, text); }
inline void LogError(std::string_view text) { Log(LogLevel::Error, text); }
// Quiet mode for tests and benchmarks that produce expected errors by the hundred.
void SetLogToStderr(bool on);

const char* LogLevelName(LogLevel level);
// The text as Log writes it.
std::string LogEscaped(std::string_view text);

}  // namespace zentik
