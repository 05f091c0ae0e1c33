// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// HTTP GET against pages served by the test itself on 127.0.0.1.
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/core/Registry.hpp"
#include "platform/net/Http.hpp"
#include "support/LoopbackOnly.hpp"
#include "support/TestWorld.hpp"

namespace zentik {

// An owner for routines that wait on requests.
class Fetcher : public Component {
    ZENTIK_COMPONENT(Fetcher, Component)
};
ZENTIK_REGISTER(Fetcher) {}

}  // namespace zentik

namespace zentik::testing {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr size_t kMiB = 1u << 20;
// The length is given because the literal holds NUL bytes: built from the pointer alone, the
// string would end at the first one and be empty. The eight are 00 01 fe ff, CR, LF, 00 and z.
const std::string kBinary("\x00\x01\xfe\xff\r\n\x00z", 8);

class LocalServer {
public:
    // Returns only once the server is running, so a test can send a request straight away. The
    // handlers run on the server's own threads, which is why what they share with a test is
    // atomic.
    LocalServer() {
        server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("Привіт, Zentik", "text/plain; charset=utf-8");
        });
        server_.Get("/bytes", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(kBinary, "application/octet-stream");
        });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such page", "text/plain");
        });
        // 5 * 1048576 = 5242880 bytes, above the 4194304 that the failure table expects as the
        // default limit. set_content knows the size, so the length is announced in the headers.
        server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(5 * kMiB, 'x'), "application/octet-stream");  // not worth compressing
        });
        // The same 5242880 bytes (80 chunks of 65536), but sent chunked, with no Content-Length:
        // the client can find the body too long only by counting what arrives.
        server_.Get("/big-unannounced", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream", [](size_t, httplib::DataSink& sink) {
                const std::string chunk(64 * 1024, 'y');
                // A client that hits its limit hangs up early; is_writable() then ends the loop
                // instead of pushing the remaining chunks at a closed connection.
                for (int i = 0; i < 80 && sink.is_writable(); ++i) sink.write(chunk.data(), chunk.size());
                sink.done();
                return true;
            });
        });
        server_.Get("/nowhere", [](const httplib::Request&, httplib::Response& res) { res.status = 302; });
        server_.Get("/to-a-file",
                    [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/hostname"); });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Counted on arrival, before the wait, so a test can tell that its request has reached
            // the server and is being held there.
            ++slowArrived;
            // The wait is bounded, so a test that does not set release still gets its handler
            // thread back.
            const auto until = Clock::now() + 10s;
            while (!release && Clock::now() < until) std::this_thread::sleep_for(2ms);
            res.set_content("late", "text/plain");
        });
        // One request a connection: a kept-alive idle connection would hold stop() for seconds.
        server_.set_keep_alive_max_count(1);
        // Binding comes before the thread starts: the port is then fixed and readable by url()
        // without a lock, and the blocking listen call is left to the thread.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(1ms);
    }
    ~LocalServer() {
        // The order matters: release lets a held /slow handler return, so that the shutdown does
        // not wait out its 10 s; stop() ends the listen call; only then can join() finish.
        // Destroying a thread that is still joinable would terminate the program.
        release = true;
        server_.stop();
        thread_.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    std::atomic<int> slowArrived{0};
    std::atomic<bool> release{false};

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

// A port on 127.0.0.1 that nothing listens on.
int ClosedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port is 0, which asks the system to pick a free one; getsockname then reads
    // back which it was. The socket is closed without ever listening.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

// Polls in real time; the worker runs on its own.
template <class F>
bool Within(std::chrono::milliseconds bound, F&& condition) {
    const auto until = Clock::now() + bound;
    // The condition is tested before the clock, so one that already holds passes whatever the
    // bound, and it gets one more look after the last sleep.
    while (!condition()) {
        if (Clock::now() > until) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

HttpResult Fetch(const std::string& url, const HttpOptions& options = Http::defaults()) {
    HttpRequest r = Http::Get(url, options);
    // EXPECT rather than ASSERT: a function that returns a value cannot use the fatal form, so
    // after a timeout the caller still gets a result to check.
    EXPECT_TRUE(Within(10s, [&] { return r.done(); })) << url;
    return r.result();
}

class HttpGet : public ::testing::Test {
protected:
    void SetUp() override { SetLogToStderr(false); }
    void TearDown() override {
        // Runs before the fixture's members are destroyed, so the server is still up while
        // transfers drain. The in-flight count is shared by the whole process; a leftover would
        // upset the exact counts the next test expects.
        EXPECT_TRUE(Within(10s, [] { return Http::inFlight() == 0; })) << "the worker let go of every transfer";
        SetLogToStderr(true);
    }
    // Each test gets a fresh fixture, so slowArrived starts at 0 and release at false.
    LocalServer server;
};

TEST_F(HttpGet, ABodyArrivesAsTextAndAsBytes) {
    HttpResult text = Fetch(server.url("/hello"));
    EXPECT_EQ(text.status, HttpStatus::Success) << text.error;
    EXPECT_EQ(text.code, 200);
    EXPECT_EQ(text.text(), "Привіт, Zentik");
    EXPECT_TRUE(text.error.empty());
    EXPECT_EQ(text.contentType, "text/plain") << "the media type alone, without its charset";

    HttpResult bytes = Fetch(server.url("/bytes"));
    ASSERT_EQ(bytes.status, HttpStatus::Success) << bytes.error;
    // Fatal, because the three-iterator std::equal below reads as many bytes from kBinary as the
    // body has, without checking the length.
    ASSERT_EQ(bytes.bytes().size(), kBinary.size());
    // The cast is needed where char is signed: the byte fe would be -2 there and would not equal
    // 254.
    EXPECT_TRUE(std::equal(bytes.bytes().begin(), bytes.bytes().end(), kBinary.begin(),
                           [](uint8_t a, char b) { return a == static_cast<uint8_t>(b); }));
}

TEST_F(HttpGet, FailuresAreToldApartByStatus) {
    HttpOptions small;
    small.maxBodyBytes = 1 * kMiB;
    HttpOptions impatient;
    impatient.timeout = 0.1;
    // A code of 0 means no response came; the refused redirect still reports the 302 that had
    // arrived. An empty errorHas matches whatever the message is, since find("") gives 0.
    struct Case {
        std::string url;
        HttpOptions options;
        HttpStatus status;
        long code;
        std::string errorHas;
    };
    const std::vector<Case> cases = {
        {server.url("/missing"), {}, HttpStatus::ProtocolError, 404, "404"},
        {"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/", {}, HttpStatus::ConnectionError, 0, ""},
        {server.url("/big"), {}, HttpStatus::DataProcessingError, 200, "4194304"},
        {server.url("/big-unannounced"), {}, HttpStatus::DataProcessingError, 200, "4194304"},
        {server.url("/hello"),
         [] {
             HttpOptions o;
             // The body of /hello is 20 bytes in UTF-8 (six Cyrillic letters of two bytes each,
             // then eight ASCII characters), so even this small page exceeds the limit.
             o.maxBodyBytes = 4;
             return o;
         }(),
         HttpStatus::DataProcessingError, 200, "4 bytes"},
        {server.url("/slow"), impatient, HttpStatus::ConnectionError, 0, "timed out"},
        {server.url("/to-a-file"), {}, HttpStatus::ConnectionError, 302, ""},
        {server.url("/nowhere"), {}, HttpStatus::ProtocolError, 302, "302 without a Location"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        HttpResult r = Fetch(c.url, c.options);
        EXPECT_EQ(r.status, c.status) << HttpStatusName(r.status) << ": " << r.error;
        EXPECT_EQ(r.code, c.code);
        EXPECT_FALSE(r.error.empty());
        EXPECT_NE(r.error.find(c.errorHas), std::string::npos) << r.error;
        if (c.status != HttpStatus::ProtocolError) {
            EXPECT_TRUE(r.body.empty()) << "no partial body is handed out";
        }
    }
    EXPECT_EQ(Fetch(server.url("/missing")).body, "no such page") << "an error page is kept";
}

TEST_F(HttpGet, OnlyHttpAndHttpsAddressesAreFetched) {
    // Other schemes, no scheme, an empty string, no host, a space, and a line break that would
    // otherwise end the request line and start a header of its own.
    for (const std::string url :
         {"file:///etc/hostname", "ftp://127.0.0.1/x", "gopher://a", "127.0.0.1/hello", "", "http:///nohost",
          "http://127.0.0.1/with space", "http://127.0.0.1/a\r\nHost: evil"}) {
        SCOPED_TRACE(url);
        HttpRequest r = Http::Get(url);
        EXPECT_TRUE(r.done()) << "refused at once, before any network activity";
        EXPECT_EQ(r.status(), HttpStatus::ConnectionError);
        EXPECT_FALSE(r.result().error.empty());
        EXPECT_EQ(Http::inFlight(), 0u);
    }
    // An empty string from CheckAddress means the address is accepted; otherwise it would hold the
    // reason.
    EXPECT_EQ(Http::CheckAddress("HTTPS://example.org/a?b#c"), "") << "schemes are case-insensitive";
    EXPECT_EQ(Http::CheckAddress(server.url("/hello")), "");
}

// The request is taken by value, so the coroutine keeps it alive while suspended. The pointers are
// written only after the await, so they must outlive the routine, and a frame still at -1 shows
// that it has not resumed.
Routine Await(HttpRequest request, HttpResult* out, long* frame, std::thread::id* thread) {
    *out = co_await request;
    *frame = World::current()->frameCount();
    *thread = std::this_thread::get_id();
}

TEST_F(HttpGet, ARoutineAwaitingARequestResumesOnTheFrameLoop) {
    TestWorld w;
    auto* owner = w->CreateObject("promo").AddComponent<Fetcher>();
    HttpResult result;
    long frame = -1;
    std::thread::id thread;
    owner->StartRoutine("fetch", Await(Http::Get(server.url("/hello")), &result, &frame, &thread));
    EXPECT_EQ(frame, -1) << "the first step stops at the request";
    // Each poll also runs a frame: the finished transfer alone does not resume the routine, the
    // frame loop does.
    ASSERT_TRUE(Within(10s, [&] {
        w.Frame();
        return frame >= 0;
    }));
    EXPECT_EQ(thread, std::this_thread::get_id());
    EXPECT_EQ(result.status, HttpStatus::Success);
    EXPECT_EQ(result.text(), "Привіт, Zentik");

    frame = -1;  // a request that is over already does not hold the routine up
    owner->StartRoutine("refused", Await(Http::Get("ftp://x/"), &result, &frame, &thread));
    // No frame was run since StartRoutine, so a frame number here means the routine ran to its end
    // inside that call.
    EXPECT_EQ(frame, w->frameCount());
    EXPECT_EQ(result.status, HttpStatus::ConnectionError);
}

// The server holds the answer back; meanwhile the request's owner goes away in each of the
// ways a scene can end. The worker cuts the transfer by itself, and (under ASan) nothing
// touches freed memory.
TEST_F(HttpGet, ARequestAbandonedInFlightIsCutSafely) {
    for (const std::string how : {"destroy the owner", "stop the routine", "drop the request", "cancel"}) {
        SCOPED_TRACE(how);
        TestWorld w;
        GameObject& o = w->CreateObject("promo");
        auto* owner = o.AddComponent<Fetcher>();
        HttpResult result;
        long frame = -1;
        std::thread::id thread;
        // The server serves all four rounds and its count keeps growing: the third round starts at
        // 2 and waits for 3. Taken before the request is sent, or a quick arrival would be missed.
        const int before = server.slowArrived;
        HttpRequest kept;
        if (how == "drop the request" || how == "cancel")
            kept = Http::Get(server.url("/slow"));
        else
            owner->StartRoutine("fetch", Await(Http::Get(server.url("/slow")), &result, &frame, &thread));
        ASSERT_TRUE(Within(5s, [&] { return server.slowArrived > before; })) << "the request is in flight";
        EXPECT_EQ(Http::inFlight(), 1u);

        if (how == "destroy the owner") w->Destroy(o);
        if (how == "stop the routine") owner->StopRoutine("fetch");
        if (how == "drop the request") kept = HttpRequest();
        if (how == "cancel") kept.Cancel();
        w.Frame();
        // release stays false and the handler holds for 10 s, so a count of 0 within 2 s can only
        // come from the cut, not from an answer.
        EXPECT_TRUE(Within(2s, [] { return Http::inFlight() == 0; })) << "cut at once, with the server still silent";
        // Extra frames give a routine that was wrongly left alive the chance to resume and show
        // itself in frame.
        for (int i = 0; i < 3; ++i) w.Frame();
        EXPECT_EQ(frame, -1) << "a stopped routine never runs on";
        if (how == "cancel") {
            EXPECT_TRUE(kept.done());
            EXPECT_EQ(kept.status(), HttpStatus::ConnectionError);
            EXPECT_EQ(kept.result().error, "cancelled");
        }
    }
}

TEST_F(HttpGet, AScriptedRunCanWaitForTheTransfersInFlight) {
    EXPECT_TRUE(Http::WaitForTransfers(0)) << "nothing in flight: at once";
    HttpRequest slow = Http::Get(server.url("/slow"));
    ASSERT_TRUE(Within(5s, [&] { return server.slowArrived > 0; }));
    const auto start = Clock::now();
    EXPECT_FALSE(Http::WaitForTransfers(0.05)) << "the bound holds while the server is silent";
    // A lower bound too: a call that returned false without waiting would pass the check above.
    EXPECT_GE(Clock::now() - start, 50ms);
    server.release = true;
    EXPECT_TRUE(Http::WaitForTransfers(10));
    EXPECT_TRUE(slow.done());
    EXPECT_EQ(slow.result().text(), "late");
}

TEST_F(HttpGet, ManyRequestsRunSideBySide) {
    std::vector<HttpRequest> requests;
    requests.push_back(Http::Get(server.url("/slow")));
    // The slow request sits at index 0, so these land one place later: i = 0 asks for /missing and
    // is requests[1], i = 1 asks for /hello and is requests[2]. Hence odd indices expect
    // ProtocolError below.
    for (int i = 0; i < 8; ++i) requests.push_back(Http::Get(server.url(i % 2 ? "/hello" : "/missing")));
    ASSERT_TRUE(Within(10s, [&] {
        return std::all_of(requests.begin() + 1, requests.end(), [](auto& r) { return r.done(); });
    })) << "a slow answer holds no one else up";
    // Meaningful only before release is set: the other eight have finished while this one is still
    // held.
    EXPECT_FALSE(requests[0].done());
    EXPECT_EQ(requests[0].status(), HttpStatus::InProgress);
    EXPECT_TRUE(requests[0].result().body.empty());
    for (size_t i = 1; i < requests.size(); ++i)
        EXPECT_EQ(requests[i].status(), i % 2 ? HttpStatus::ProtocolError : HttpStatus::Success);
    server.release = true;
    ASSERT_TRUE(Within(10s, [&] { return requests[0].done(); }));
    EXPECT_EQ(requests[0].result().text(), "late");
}

// The tests' own guard: nothing leaves this machine, whatever address a page was given.
TEST_F(HttpGet, TestsReachOnlyThisMachine) {
    // The host comes without port, path or query, an IPv6 address keeps its brackets, and text
    // with no scheme gives an empty host.
    const std::pair<const char*, const char*> hosts[] = {
        {"http://127.0.0.1:8080/a.json", "127.0.0.1"}, {"https://zentik.org/apps/en.json", "zentik.org"},
        {"http://localhost/x", "localhost"},           {"http://[::1]:9/x", "[::1]"},
        {"https://example.org?q=1", "example.org"},    {"no address", ""},
    };
    for (const auto& [url, host] : hosts) EXPECT_EQ(HostOf(url), host) << url;
    const HttpResult r = Fetch("https://zentik.org/apps/catalogue-en.json");
    EXPECT_EQ(r.status, HttpStatus::ConnectionError);
    // The status alone would not prove the guard, since a machine without a network also gives
    // ConnectionError; the message tells the two apart.
    EXPECT_NE(r.error.find("only this machine"), std::string::npos) << r.error;
}

}  // namespace
}  // namespace zentik::testing
