// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The HTTP transport on libcurl: one worker thread drives every transfer through a multi
// handle, so requests run side by side and an abandoned one is cut at once (the frame loop
// wakes the worker) instead of at curl's next progress tick. The thread is libcurl's loop, not a
// task (platform/core/Tasks.hpp): it blocks in curl_multi_poll for as long as transfers last,
// and would hold one of the pool's few threads for good. A browser's transport needs no thread:
// fetch is asynchronous, and its promise sets the request's state.
#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/curl/CurlTransport.hpp"
#include "platform/net/HttpState.hpp"

namespace zentik::detail {

namespace {

// libcurl's global set-up is not thread-safe: it runs when the transport is made, which main
// does while the program is still one thread (before the sound mixer and SDL's threads).
bool curlReady = false;

// One request as curl sees it. Curl keeps raw pointers to this object (callback data, the private
// pointer, the error buffer), so it must not move while its handle lives: active_ holds it by
// unique_ptr, and growth of the vector leaves the address alone.
struct Transfer {
    std::shared_ptr<HttpState> state;
    CURL* easy = nullptr;
    char error[CURL_ERROR_SIZE] = {};
    bool tooLarge = false;
};

// Runs on the worker thread for each piece of the body. Returning less than n makes curl fail the
// transfer, and the size is tested before the append, so the stored body never passes the limit:
// with a limit of 1000 bytes, 900 stored and 200 arriving, 1100 is too much and the 900 stay as
// they are until Finish clears them.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    HttpState& s = *t->state;
    if (s.cancelled.load(std::memory_order_acquire)) return 0;
    if (s.result.body.size() + n > s.options.maxBodyBytes) {
        t->tooLarge = true;
        return 0;  // curl stops the transfer with a write error
    }
    s.result.body.append(data, n);
    return n;
}

// A non-zero return makes curl abort. This catches a cancelled request while no body is arriving,
// when OnBody is not called.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->state->cancelled.load(std::memory_order_acquire) ? 1 : 0;
}

// Rounds up, because curl reads 0 as "no limit of my own": 0.0004 s becomes 1 ms instead of 0.
// Zero and negative seconds do give 0, which leaves the total time unlimited and the connect time
// at curl's default.
long Millis(double seconds) { return seconds > 0 ? static_cast<long>(std::ceil(seconds * 1000.0)) : 0L; }

// "Image/PNG; charset=x" -> "image/png".
std::string MediaType(std::string_view header) {
    header = header.substr(0, header.find(';'));
    while (!header.empty() && (header.back() == ' ' || header.back() == '\t')) header.remove_suffix(1);
    while (!header.empty() && (header.front() == ' ' || header.front() == '\t')) header.remove_prefix(1);
    std::string out(header);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

class Worker {
public:
    Worker() {
        multi_ = curlReady ? curl_multi_init() : nullptr;
        if (multi_) thread_ = std::thread([this] { Run(); });
        live_.store(this, std::memory_order_release);
    }
    // The order matters: live_ is cleared first so that later Wake and InFlight calls find no
    // worker, stop_ is set before the wake-up so that the woken loop sees it, and the thread is
    // joined before the multi handle it uses is freed.
    ~Worker() {
        live_.store(nullptr, std::memory_order_release);
        stop_.store(true, std::memory_order_release);
        if (multi_) curl_multi_wakeup(multi_);
        if (thread_.joinable()) thread_.join();
        if (multi_) curl_multi_cleanup(multi_);
    }

    // The thread starts with the first request, not when the transport is made.
    static Worker& Instance() {
        static Worker worker;
        return worker;
    }
    static Worker* Live() { return live_.load(std::memory_order_acquire); }

    void Submit(std::shared_ptr<HttpState> state) {
        // Counted before the worker can see the request; otherwise a quick Finish could take the
        // unsigned count below zero.
        count_.fetch_add(1);
        if (!multi_) {
            Finish(*state, HttpStatus::ConnectionError, "the network library could not start");
            return;
        }
        {
            std::lock_guard lock(mutex_);
            incoming_.push_back(std::move(state));
        }
        // A wake-up sent while the worker is not polling is kept: its next poll returns at once,
        // so the request does not wait out the poll time.
        curl_multi_wakeup(multi_);
    }
    void Wake() {
        if (multi_) curl_multi_wakeup(multi_);
    }
    size_t inFlight() const { return count_.load(); }

private:
    // The result is written before the release store to finished, so a reader that loads the flag
    // with acquire sees all of it; nothing here may touch the result afterwards. An HTTP error
    // keeps its body, other failures drop what had arrived.
    void Finish(HttpState& s, HttpStatus status, std::string error) {
        s.result.status = status;
        s.result.error = std::move(error);
        if (status != HttpStatus::Success && status != HttpStatus::ProtocolError) s.result.body.clear();
        s.finished.store(true, std::memory_order_release);
        count_.fetch_sub(1);
    }

    // Turns a request into a running transfer. Each way out either finishes the request or leaves
    // it in active_ for End, so the count always comes down again.
    void Begin(std::shared_ptr<HttpState> state) {
        auto t = std::make_unique<Transfer>();
        t->state = std::move(state);
        const HttpOptions& o = t->state->options;
        t->easy = curl_easy_init();
        if (!t->easy) {
            Finish(*t->state, HttpStatus::ConnectionError, "cannot start a transfer");
            return;
        }
        CURL* e = t->easy;
        curl_easy_setopt(e, CURLOPT_URL, t->state->url.c_str());
        // The address was checked already; curl enforces it too, for redirects as well.
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, o.maxRedirects > 0 ? 1L : 0L);
        // Curl takes -1 as "no limit", so negative values are raised to 0. With 0 redirects a 302
        // is itself the answer, and End reports it as a success with code 302.
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(std::max(0, o.maxRedirects)));
        // Keeps curl from using signals for its time-outs, which is not sound in a program with
        // several threads.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Millis(o.connectTimeout));
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, Millis(o.timeout));
        // A body announced as too large is refused before it comes; chunked ones in OnBody.
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.maxBodyBytes));
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(e, CURLOPT_USERAGENT, "Zentik/" ZENTIK_APP_VERSION);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        // Curl does not call the progress function unless this is switched off.
        curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &OnProgress);
        curl_easy_setopt(e, CURLOPT_XFERINFODATA, t.get());
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
        curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
        if (curl_multi_add_handle(multi_, e) != CURLM_OK) {
            curl_easy_cleanup(e);
            Finish(*t->state, HttpStatus::ConnectionError, "cannot start a transfer");
            return;
        }
        active_.push_back(std::move(t));
    }

    void End(Transfer& t, CURLcode code) {
        HttpState& s = *t.state;
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        const char* type = nullptr;
        curl_easy_getinfo(t.easy, CURLINFO_CONTENT_TYPE, &type);
        s.result.contentType = MediaType(type ? type : "");
        curl_multi_remove_handle(multi_, t.easy);
        curl_easy_cleanup(t.easy);
        t.easy = nullptr;
        s.result.code = status;
        const std::string detail = t.error[0] ? t.error : curl_easy_strerror(code);
        if (s.cancelled.load(std::memory_order_acquire)) {
            Finish(s, HttpStatus::ConnectionError, "cancelled");
        } else if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            Finish(s, HttpStatus::DataProcessingError,
                   "the answer is larger than " + std::to_string(s.options.maxBodyBytes) + " bytes");
        } else if (code == CURLE_OK) {
            if (status >= 400)
                Finish(s, HttpStatus::ProtocolError, "HTTP " + std::to_string(status));
            else if (status >= 300)  // a redirect curl did not follow: it named no Location
                Finish(s, HttpStatus::ProtocolError, "HTTP " + std::to_string(status) + " without a Location");
            else
                Finish(s, HttpStatus::Success, "");
        } else if (code == CURLE_WRITE_ERROR || code == CURLE_BAD_CONTENT_ENCODING || code == CURLE_PARTIAL_FILE) {
            Finish(s, HttpStatus::DataProcessingError, detail);
        } else if (code == CURLE_OPERATION_TIMEDOUT) {
            Finish(s, HttpStatus::ConnectionError, "timed out: " + detail);
        } else {
            Finish(s, HttpStatus::ConnectionError, detail);
        }
    }

    void Run() {
        for (;;) {
            std::vector<std::shared_ptr<HttpState>> fresh;
            {
                std::lock_guard lock(mutex_);
                fresh.swap(incoming_);
            }
            const bool stopping = stop_.load(std::memory_order_acquire);
            // At exit even fresh requests are begun, so that the loop below ends them in the same
            // way and each one gets a result.
            for (auto& s : fresh) {
                if (stopping) s->cancelled.store(true);
                Begin(std::move(s));
            }
            // Abandoned (or, at exit, all) transfers end now; the rest move on.
            for (auto it = active_.begin(); it != active_.end();) {
                if (stopping) (*it)->state->cancelled.store(true);
                if ((*it)->state->cancelled.load(std::memory_order_acquire)) {
                    End(**it, CURLE_ABORTED_BY_CALLBACK);
                    it = active_.erase(it);
                } else {
                    ++it;
                }
            }
            if (stopping) return;
            int running = 0;
            curl_multi_perform(multi_, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                char* priv = nullptr;
                curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
                // Used only as an address to find the owner in active_.
                const auto* t = reinterpret_cast<const Transfer*>(priv);
                const CURLcode code = msg->data.result;
                auto it = std::find_if(active_.begin(), active_.end(), [t](auto& p) { return p.get() == t; });
                if (it == active_.end()) continue;
                End(**it, code);  // invalidates msg
                active_.erase(it);
            }
            // Sleeps until a socket is ready, one of curl's own timers is due or a wake-up comes,
            // for one second at most. A cancellation without Wake is therefore still noticed on a
            // later round.
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
    }

    // Lets callers ask for the worker without creating it, and can still be read after the static
    // worker is destroyed.
    static inline std::atomic<Worker*> live_{nullptr};
    CURLM* multi_ = nullptr;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<size_t> count_{0};
    std::mutex mutex_;
    std::vector<std::shared_ptr<HttpState>> incoming_;  // guarded by mutex_
    std::vector<std::unique_ptr<Transfer>> active_;     // the worker thread's own
};

}  // namespace

class CurlTransport final : public HttpTransport {
public:
    void Start(std::shared_ptr<HttpState> state) override { Worker::Instance().Submit(std::move(state)); }
    void Wake() override {
        // During the program's teardown the worker may be gone already: then nothing runs.
        if (Worker* w = Worker::Live()) w->Wake();
    }
    size_t InFlight() const override {
        Worker* w = Worker::Live();
        return w ? w->inFlight() : 0;
    }
};

}  // namespace zentik::detail

namespace zentik {

// Sets curlReady before any transport exists, so the worker, made by the first Start, reads its
// final value. Every transport returned shares that one worker.
std::shared_ptr<HttpTransport> MakeCurlTransport() {
    static std::once_flag once;
    std::call_once(once, [] { detail::curlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    return std::make_shared<detail::CurlTransport>();
}

}  // namespace zentik
