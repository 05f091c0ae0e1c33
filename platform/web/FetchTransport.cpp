// SPDX-FileCopyrightText: 2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web/FetchTransport.hpp"

#include <emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/net/HttpState.hpp"

namespace zentik::web {

namespace {

// The cast to unsigned char is needed because tolower is undefined for negative values other than
// EOF.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The result is a view into the caller's text and lives no longer than it. The carriage return is
// stripped at the end because header lines are split at the line feed alone.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return s;
}

// emscripten_fetch_close frees the fetch but leaves its XMLHttpRequest running, whose handlers
// would go on writing into the freed memory as more of the answer arrives (a body cut off at the
// limit, a request given up). So the request is let go first: its handlers off, then aborted.
EM_JS(void, zentik_fetch_abandon, (unsigned id), {
    if (typeof Fetch == 'undefined' || !Fetch.xhrs || !Fetch.xhrs[id - 1]) return;
    var xhr = Fetch.xhrs[id - 1];
    xhr.onload = xhr.onerror = xhr.ontimeout = xhr.onprogress = xhr.onreadystatechange = null;
    xhr.abort();
});

bool HttpAddress(const std::string& url) {
    const std::string lower = Lower(url.substr(0, 8));
    return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}

// Each started fetch has an entry in active_ that keeps its request's state alive. The browser's
// callbacks and Wake all finish a fetch through End, which removes the entry first, so a fetch
// that has already ended is not found again and cannot be finished twice.
class FetchTransport final : public HttpTransport {
public:
    void Start(std::shared_ptr<detail::HttpState> state) override {
        if (!HttpAddress(state->url)) {
            Finish(*state, HttpStatus::ConnectionError, "only http and https addresses are fetched");
            return;
        }
        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        std::strcpy(attr.requestMethod, "GET");
        // The body is gathered in memory by the fetch, and End copies it from there.
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        const double timeout = state->options.timeout;
        // Rounded up, so a timeout of 0.0004 seconds becomes 1 millisecond and not 0, which would
        // mean no limit. Zero and negative timeouts are passed as 0.
        attr.timeoutMSecs = timeout > 0 ? static_cast<unsigned long>(std::ceil(timeout * 1000.0)) : 0;
        // Success and failure share one handler, which sorts them by status code; an answer such
        // as 404 arrives through onerror.
        attr.onsuccess = &OnDone;
        attr.onerror = &OnDone;
        attr.onprogress = &OnProgress;
        // The static callbacks find their way back to the transport through this pointer, so it
        // must outlive its fetches.
        attr.userData = this;
        ++inFlight_;
        emscripten_fetch_t* fetch = emscripten_fetch(&attr, state->url.c_str());
        if (!fetch) {
            --inFlight_;
            Finish(*state, HttpStatus::ConnectionError, "cannot start a transfer");
            return;
        }
        // The state is moved only here, since the failure branch above still needs it.
        active_[fetch] = std::move(state);
    }

    // Abandoned requests are cut now.
    void Wake() override {
        // The fetches are collected first because End erases from active_, which would invalidate
        // the iterator of a loop running over it.
        std::vector<emscripten_fetch_t*> cut;
        for (auto& [fetch, state] : active_)
            if (state->cancelled.load(std::memory_order_acquire)) cut.push_back(fetch);
        for (emscripten_fetch_t* fetch : cut) End(fetch, HttpStatus::ConnectionError, "cancelled");
    }

    size_t InFlight() const override { return inFlight_; }

private:
    static void Finish(detail::HttpState& s, HttpStatus status, std::string error) {
        s.result.status = status;
        s.result.error = std::move(error);
        // An HTTP error keeps its body, so a caller can read the page sent with a 404; other
        // failures drop it.
        if (status != HttpStatus::Success && status != HttpStatus::ProtocolError) s.result.body.clear();
        // Stored last, with release order, so that a thread which sees the flag through an acquire
        // load also sees the whole result. Nothing may be written to the result after this.
        s.finished.store(true, std::memory_order_release);
    }

    // Closes the fetch (no callback comes after) and finishes its request.
    void End(emscripten_fetch_t* fetch, HttpStatus status, std::string error) {
        auto it = active_.find(fetch);
        if (it == active_.end()) return;
        // Moved out before the entry is erased, so the state stays alive until the end of this
        // method.
        std::shared_ptr<detail::HttpState> state = std::move(it->second);
        active_.erase(it);
        --inFlight_;
        detail::HttpState& s = *state;
        s.result.code = fetch->status;
        if (status == HttpStatus::Success || status == HttpStatus::ProtocolError) {
            if (fetch->data && fetch->numBytes > 0)
                s.result.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
            // The buffer is one byte longer than the reported length, leaving room for a closing
            // zero, and is cut back afterwards.
            const size_t length = emscripten_fetch_get_response_headers_length(fetch);
            std::string headers(length + 1, '\0');
            emscripten_fetch_get_response_headers(fetch, headers.data(), headers.size());
            headers.resize(length);
            s.result.contentType = ContentTypeOf(headers);
        }
        // Everything wanted from the fetch has been read by now: aborting drops the response
        // headers, and closing frees the data.
        zentik_fetch_abandon(fetch->id);
        emscripten_fetch_close(fetch);
        // The error is a string of its own, so a message taken from the fetch's statusText
        // survives the close above.
        Finish(s, status, std::move(error));
    }

    static void OnProgress(emscripten_fetch_t* fetch) {
        auto* self = static_cast<FetchTransport*>(fetch->userData);
        auto it = self->active_.find(fetch);
        if (it == self->active_.end()) return;
        detail::HttpState& s = *it->second;
        if (s.cancelled.load(std::memory_order_acquire)) {
            // After End the fetch is freed and s may refer to a state that is gone, so the handler
            // returns at once.
            self->End(fetch, HttpStatus::ConnectionError, "cancelled");
            return;
        }
        // totalBytes is what the answer announced; dataOffset + numBytes what has come so far.
        const uint64_t seen = std::max<uint64_t>(fetch->totalBytes, fetch->dataOffset + fetch->numBytes);
        // With a limit of 1000, an announced 5000 bytes is cut at the first progress call; without
        // an announced length the cut comes once more than 1000 have arrived. Exactly 1000 is
        // allowed.
        if (seen > s.options.maxBodyBytes)
            self->End(fetch, HttpStatus::DataProcessingError,
                      "the answer is larger than " + std::to_string(s.options.maxBodyBytes) + " bytes");
    }

    static void OnDone(emscripten_fetch_t* fetch) {
        auto* self = static_cast<FetchTransport*>(fetch->userData);
        auto it = self->active_.find(fetch);
        if (it == self->active_.end()) return;
        detail::HttpState& s = *it->second;
        const unsigned short code = fetch->status;
        // The order of the tests decides the outcome: a cancelled request counts as cancelled even
        // if its answer came, and an oversized answer is reported as too large even when its code
        // is 404. The size is tested again here, on the bytes that finally arrived.
        if (s.cancelled.load(std::memory_order_acquire))
            self->End(fetch, HttpStatus::ConnectionError, "cancelled");
        else if (code == 0)  // no answer: refused, unreachable, timed out, or not allowed by the origin rules
            self->End(fetch, HttpStatus::ConnectionError,
                      fetch->readyState == 4 && fetch->statusText[0] ? fetch->statusText : "no answer");
        else if (fetch->numBytes > s.options.maxBodyBytes)
            self->End(fetch, HttpStatus::DataProcessingError,
                      "the answer is larger than " + std::to_string(s.options.maxBodyBytes) + " bytes");
        else if (code >= 400)
            self->End(fetch, HttpStatus::ProtocolError, "HTTP " + std::to_string(code));
        else if (code >= 300)
            self->End(fetch, HttpStatus::ProtocolError, "HTTP " + std::to_string(code) + " without a Location");
        else
            self->End(fetch, HttpStatus::Success, "");
    }

    std::unordered_map<emscripten_fetch_t*, std::shared_ptr<detail::HttpState>> active_;
    // Matches the size of active_ except while Start is setting up a fetch; Start and End change
    // both.
    size_t inFlight_ = 0;
};

}  // namespace

// Goes through the header lines and returns the first content type without its parameters, in
// lower case: "Content-Type: Text/HTML; charset=utf-8" gives "text/html". Without such a line the
// result is empty.
std::string ContentTypeOf(std::string_view headers) {
    while (!headers.empty()) {
        const size_t end = headers.find('\n');
        std::string_view line = headers.substr(0, end);
        // After a last line with no line feed the rest becomes empty, which ends the loop.
        headers = end == std::string_view::npos ? std::string_view() : headers.substr(end + 1);
        const size_t colon = line.find(':');
        // Lines without a colon, such as a blank one, are skipped.
        if (colon == std::string_view::npos || Lower(Trim(line.substr(0, colon))) != "content-type") continue;
        std::string_view value = line.substr(colon + 1);
        // Without a semicolon, find gives npos and the whole value is kept.
        value = Trim(value.substr(0, value.find(';')));
        return Lower(value);
    }
    return "";
}

std::shared_ptr<HttpTransport> MakeFetchTransport() { return std::make_shared<FetchTransport>(); }

}  // namespace zentik::web
