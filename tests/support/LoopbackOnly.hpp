// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tests talk only to servers they start on this machine: a page that would reach the outside
// (the catalogue's built-in address, say) gets a connection error at once instead, so no test
// waits on, or depends on, the network of the machine it runs on.
#include <memory>
#include <string>

#include "platform/net/HttpState.hpp"
#include "platform/net/HttpTransport.hpp"

namespace zentik::testing {

// The host of an http(s) address: "127.0.0.1", "localhost", "[::1]"; "" when it has none.
inline std::string HostOf(const std::string& url) {
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos) return "";
    const size_t start = scheme + 3;
    if (url.compare(start, 1, "[") == 0) {
        const size_t close = url.find(']', start);
        return close == std::string::npos ? "" : url.substr(start, close - start + 1);
    }
    const size_t end = url.find_first_of(":/?#", start);
    return url.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

class LoopbackOnly : public HttpTransport {
public:
    explicit LoopbackOnly(std::shared_ptr<HttpTransport> inner) : inner_(std::move(inner)) {}
    void Start(std::shared_ptr<detail::HttpState> state) override {
        const std::string host = HostOf(state->url);
        if (host == "127.0.0.1" || host == "localhost" || host == "[::1]") return inner_->Start(std::move(state));
        state->result.status = HttpStatus::ConnectionError;
        state->result.error = "tests reach only this machine, not " + host;
        state->finished.store(true, std::memory_order_release);
    }
    void Wake() override { inner_->Wake(); }
    size_t InFlight() const override { return inner_->InFlight(); }

private:
    std::shared_ptr<HttpTransport> inner_;
};

}  // namespace zentik::testing
