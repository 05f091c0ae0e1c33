// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What carries requests over the network (platform/curl's libcurl worker in the game and in the
// network tests). app/main.cpp installs it with Http::SetTransport; without one every request
// ends at once as a connection error, with one log line.
#include <cstddef>
#include <memory>

namespace zentik {

namespace detail {
struct HttpState;
}

class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    // Takes the transfer over; sets the state's `finished` when it is done (or cancelled).
    virtual void Start(std::shared_ptr<detail::HttpState> state) = 0;
    // Look at the cancel flags now rather than at the next tick.
    virtual void Wake() = 0;
    virtual size_t InFlight() const = 0;
};

}  // namespace zentik
