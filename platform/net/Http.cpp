// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/net/Http.hpp"

#include <chrono>
#include <thread>

#include <algorithm>
#include <cctype>

#include "platform/core/Log.hpp"
#include "platform/net/HttpState.hpp"
#include "platform/net/HttpTransport.hpp"

namespace zentik {

const char* HttpStatusName(HttpStatus status) {
    switch (status) {
        case HttpStatus::InProgress:
            return "InProgress";
        case HttpStatus::Success:
            return "Success";
        case HttpStatus::ConnectionError:
            return "ConnectionError";
        case HttpStatus::ProtocolError:
            return "ProtocolError";
        case HttpStatus::DataProcessingError:
            return "DataProcessingError";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "?";
}

namespace {
// Built on first use, so code that runs during static initialization can already call it.
// Returning a reference lets SetTransport replace the shared pointer in place.
std::shared_ptr<HttpTransport>& Transport() {
    static std::shared_ptr<HttpTransport> transport;
    return transport;
}
}  // namespace

void Http::SetTransport(std::shared_ptr<HttpTransport> transport) { Transport() = std::move(transport); }

namespace detail {
HttpTicket::~HttpTicket() {
    // A finished request needs no cancelling; this also covers the ones Get refuses, which are
    // marked finished before they are returned.
    if (!state->finished.load(std::memory_order_acquire)) {
        state->cancelled.store(true, std::memory_order_release);
        if (auto& t = Transport()) t->Wake();
    }
}
}  // namespace detail

namespace {
const HttpResult& Pending() {
    static const HttpResult pending;
    return pending;
}

const HttpResult& NoRequest() {
    static const HttpResult none{HttpStatus::ConnectionError, 0, "no request was made", {}};
    return none;
}
}  // namespace

// The acquire load pairs with the release store of the flag: once this returns true through a
// ticket, the fields of the result written before that store are visible here.
bool HttpRequest::done() const { return !ticket_ || ticket_->state->finished.load(std::memory_order_acquire); }

HttpStatus HttpRequest::status() const { return result().status; }

const HttpResult& HttpRequest::result() const {
    if (!ticket_) return NoRequest();
    // Until the flag is set the worker may be writing the state's result, so callers get a shared
    // constant instead. That reference never turns into the answer: call again after done(). The
    // finished result lives in the shared state, so keep a copy of the request while using the
    // reference.
    return done() ? ticket_->state->result : Pending();
}

const std::string& HttpRequest::url() const {
    static const std::string none;
    return ticket_ ? ticket_->state->url : none;
}

// Only raises the flag; done() stays false until the transport marks the state finished. A result
// already there is left as it is.
void HttpRequest::Cancel() {
    if (!ticket_ || done()) return;
    ticket_->state->cancelled.store(true, std::memory_order_release);
    if (auto& t = Transport()) t->Wake();
}

void HttpRequest::await_suspend(Routine::Handle h) const {
    // The routine stage polls this once a frame; the state outlives the worker's use of it.
    std::shared_ptr<detail::HttpState> s = ticket_ ? ticket_->state : nullptr;
    // Captures the state, not the ticket: holding the ticket here would count as one more copy of
    // the request and keep a stopped routine's transfer from being abandoned.
    h.promise().ready = [s] { return !s || s->finished.load(std::memory_order_acquire); };
}

std::string Http::CheckAddress(const std::string& url) {
    // Taken as unsigned, a UTF-8 byte such as 0xC3 is 195 and passes; as a signed char it would be
    // -61 and be refused as a control character.
    if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; }))
        return "the address has spaces or control characters";
    const auto colon = url.find("://");
    std::string scheme = url.substr(0, colon == std::string::npos ? 0 : colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    if (scheme != "http" && scheme != "https")
        return "only http and https addresses are fetched" + (scheme.empty() ? std::string() : " (not " + scheme + ")");
    const size_t host = colon + 3;
    if (host >= url.size() || url[host] == '/' || url[host] == '?' || url[host] == '#')
        return "the address has no host";
    return {};
}

HttpOptions& Http::defaults() {
    static HttpOptions options;
    return options;
}

HttpRequest Http::Get(const std::string& url) { return Get(url, defaults()); }

HttpRequest Http::Get(const std::string& url, const HttpOptions& options) {
    auto state = std::make_shared<detail::HttpState>();
    state->url = url;
    // A copy, so later changes to defaults() do not reach a request already made.
    state->options = options;
    HttpRequest request;
    request.ticket_ = std::make_shared<detail::HttpTicket>();
    request.ticket_->state = state;
    if (std::string refused = CheckAddress(url); !refused.empty()) {
        // Not the address itself in the log: it may carry a token or a password.
        LogWarning("HTTP request refused: " + refused);
        state->result = {HttpStatus::ConnectionError, 0, refused, {}};
        // Must come after the result is written, since readers take the flag as leave to read it.
        state->finished.store(true, std::memory_order_release);
        return request;
    }
    if (!Transport()) {
        LogWarning("HTTP request not made: this build has no network transport");
        state->result = {HttpStatus::ConnectionError, 0, "no network transport", {}};
        state->finished.store(true, std::memory_order_release);
        return request;
    }
    // Gives away only the local share; the ticket in the returned request keeps its own.
    Transport()->Start(std::move(state));
    return request;
}

size_t Http::inFlight() { return Transport() ? Transport()->InFlight() : 0; }

bool Http::WaitForTransfers(double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // Checked before the deadline, so with nothing in flight, or no transport, this returns true
    // even for zero seconds.
    while (inFlight() > 0) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace zentik
