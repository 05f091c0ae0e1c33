// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// HTTP GET for game code. The transfer runs on a worker thread (libcurl, in platform/curl);
// the frame loop never waits for the network. A request is polled with done(), or awaited in
// a routine, which the routine stage resumes in the first frame after the transfer ended:
//
//     Routine Promo::Fetch() {
//         HttpResult r = co_await Http::Get("https://example.org/games.json");
//         if (r.status == HttpStatus::Success) Show(r.text());
//     }
//
// Only http and https addresses are fetched (redirects included); anything else is refused
// before any network activity. A body over the size limit is refused and its transfer cut.
// Dropping the last copy of a request that is still running (its routine stopped, its owner
// destroyed) abandons it: the worker cuts the transfer on its own; nothing is touched after.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/core/Routine.hpp"

namespace zentik {

enum class HttpStatus {
    InProgress,
    Success,
    ConnectionError,      // no answer: refused, unresolved, timed out, refused address, cancelled
    ProtocolError,        // the server answered with an HTTP status of 400 or more, or with a
                          // redirect that names no Location
    DataProcessingError,  // an answer that cannot be taken: too large, badly encoded
};
const char* HttpStatusName(HttpStatus status);

struct HttpOptions {
    size_t maxBodyBytes = 4u << 20;
    double connectTimeout = 10;  // seconds; 0: libcurl's own
    double timeout = 30;         // seconds for the whole transfer; 0: none
    int maxRedirects = 5;
};

struct HttpResult {
    HttpStatus status = HttpStatus::InProgress;
    long code = 0;      // the HTTP status; 0 when no answer arrived
    std::string error;  // what went wrong, for the log; empty on success
    std::string body;   // the bytes as they came (also kept for error pages)
    // The media type the server named, lower case, without its parameters ("image/png" for
    // "image/PNG; q=1"); empty when it named none.
    std::string contentType;

    const std::string& text() const { return body; }
    std::span<const uint8_t> bytes() const { return {reinterpret_cast<const uint8_t*>(body.data()), body.size()}; }
};

namespace detail {
struct HttpState;
struct HttpTicket;
}  // namespace detail
class HttpTransport;

// A running or finished request. Copies share it; the last copy dropped abandons it.
class HttpRequest {
public:
    HttpRequest() = default;  // no request: done, a ConnectionError
    bool done() const;
    // InProgress until done.
    HttpStatus status() const;
    // The result once done; before that, an InProgress result with no body.
    const HttpResult& result() const;
    const std::string& url() const;
    // Gives the request up: the transfer is cut, the result becomes a ConnectionError.
    void Cancel();

    bool await_ready() const { return done(); }
    void await_suspend(Routine::Handle h) const;
    HttpResult await_resume() const { return result(); }

private:
    friend class Http;
    std::shared_ptr<detail::HttpTicket> ticket_;
};

class Http {
public:
    static HttpRequest Get(const std::string& url);
    static HttpRequest Get(const std::string& url, const HttpOptions& options);
    // The options Get(url) uses (a setting of the game, on the frame loop's thread).
    static HttpOptions& defaults();
    // The transport every request goes through from now on (nullptr: none, requests fail).
    static void SetTransport(std::shared_ptr<HttpTransport> transport);
    // Transfers the worker still holds, abandoned ones included.
    static size_t inFlight();
    // Blocks, in real time, until no transfer is running or `seconds` have passed (false then).
    // A scripted run calls it before every frame, so that its simulated clock waits for the
    // network and the run comes out the same however fast the answers are.
    static bool WaitForTransfers(double seconds);
    // Why an address is refused ("" when it may be fetched): http or https with a host, no
    // spaces or control characters.
    static std::string CheckAddress(const std::string& url);
};

}  // namespace zentik
