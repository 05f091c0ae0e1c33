// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/core/Trace.hpp"

#include <cmath>

namespace zentik {

void Trace::Emit(std::string_view ev, nlohmann::ordered_json fields) {
    if (!sink_) return;
    // "t" and "ev" first, then the fields in their own order, so that a line reads naturally.
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    const double t = clock_ ? clock_() : 0.0;
    // Rounded to four decimals, so 1.23456 is written as 1.2346.
    line["t"] = std::round(t * 10000.0) / 10000.0;
    line["ev"] = ev;
    for (auto& [k, v] : fields.items()) line[k] = std::move(v);
    sink_(line);
}

bool Trace::Open(const std::string& path) {
    // This drops whichever sink was set, so after an empty path or a failed open tracing is off.
    Close();
    if (path.empty()) return true;
    file_.open(path, std::ios::out | std::ios::trunc);
    if (!file_) return false;
    sink_ = [](const nlohmann::ordered_json& line) {
        file_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        file_.flush();
    };
    return true;
}

void Trace::Close() {
    sink_ = nullptr;
    if (file_.is_open()) file_.close();
}

void Trace::Capture(std::function<void(const nlohmann::ordered_json&)> sink) {
    Close();
    sink_ = std::move(sink);
}

}  // namespace zentik
