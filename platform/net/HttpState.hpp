// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a request shares between the frame loop and the worker thread. The worker owns
// `result` until it sets `finished` (release); the frame loop reads it only after seeing
// `finished` (acquire). `cancelled` goes the other way. The worker holds its own reference,
// so an abandoned request's state lives until the worker has let go of it.
#include <atomic>
#include <memory>
#include <string>

#include "platform/net/Http.hpp"

namespace zentik::detail {

struct HttpState {
    std::string url;
    HttpOptions options;
    std::atomic<bool> cancelled{false};
    std::atomic<bool> finished{false};
    HttpResult result;
};

// The game's side of a request: when the last HttpRequest copy lets go, the transfer is
// abandoned.
struct HttpTicket {
    std::shared_ptr<HttpState> state;
    ~HttpTicket();
};

}  // namespace zentik::detail
