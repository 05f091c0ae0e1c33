/*
 * Writes each message to stderr, unless that is switched off, and passes it to the trace as well;
 * the switch does not touch the trace, so a quiet run still records its messages there.
 */
#include "platform/core/Log.hpp"

#include <iostream>

#include "platform/core/Trace.hpp"

namespace zentik {

namespace {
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

void Log(LogLevel level, std::string_view text) {
    if (toStderr) std::cerr << "[" << LogLevelName(level) << "] " << text << '\n';
    Trace::Emit("log", {{"level", LogLevelName(level)}, {"text", std::string(text)}});
}

}  // namespace zentik
