// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The trace of a run: one JSON object a line, with the simulated time "t" and the event "ev".
// It records what a person would notice (scenes, messages, sounds, taps, tweens, preferences,
// URLs, log lines), so that a scripted run can be read back and compared frame for frame.
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace zentik {

class Trace {
public:
    static bool enabled() { return sink_ != nullptr; }
    // Adds "t" (from the clock set by the world) and "ev" and writes the line.
    static void Emit(std::string_view ev, nlohmann::ordered_json fields = nlohmann::ordered_json::object());

    // Open a file sink; an empty path closes it.
    static bool Open(const std::string& path);
    static void Close();
    // A test can collect the events in memory instead.
    static void Capture(std::function<void(const nlohmann::ordered_json&)> sink);
    static void SetClock(std::function<double()> clock) { clock_ = std::move(clock); }

private:
    static inline std::function<void(const nlohmann::ordered_json&)> sink_;
    static inline std::function<double()> clock_;
    static inline std::ofstream file_;
};

}  // namespace zentik
