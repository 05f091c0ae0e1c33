// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A catalogue server on 127.0.0.1 for the page's tests: each path answers what the test put
// there (a body, an HTTP error, a redirect, or nothing at all until the test ends), and counts
// its requests.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

namespace zentik::testing {

// Runs a real HTTP server on its own thread, so the page's requests travel over an actual
// connection. One handler takes every GET and looks the path up anew each time, so a test can
// change an answer between visits. Replies, counts and the last headers seen are shared between
// the test and the server under one mutex. The constructor returns only once the server is
// running, and the destructor ends pending waits before it joins the thread.
class CatalogueServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        std::string redirect;                           // a Location to send instead
        bool silent = false;                            // never answers (until the server stops)
        std::string type = "application/octet-stream";  // the Content-Type sent
    };

    CatalogueServer() {
        server_.Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            Reply reply;
            {
                // The lock covers only the lookup and the copy of the reply; held during a silent
                // wait, it would block Put, the counters and other requests.
                std::lock_guard lock(mutex_);
                // Counted before the lookup, so requests that end in 404 are counted too.
                ++counts_[req.path];
                auto it = replies_.find(req.path);
                if (it == replies_.end()) {
                    res.status = 404;
                    return;
                }
                reply = it->second;
                userAgent_ = req.get_header_value("User-Agent");
                cookie_ = req.get_header_value("Cookie");
            }
            if (reply.silent) {
                // The wait also ends after 10 seconds, even if the server has not been stopped.
                const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                while (!stopping_ && std::chrono::steady_clock::now() < until)
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                return;
            }
            // A redirect wins over status and body. A 302 with an empty redirect falls through and
            // is sent without a Location.
            if (!reply.redirect.empty()) {
                res.set_redirect(reply.redirect);
                return;
            }
            res.status = reply.status;
            res.set_content(reply.body, reply.type);
        });
        server_.set_keep_alive_max_count(1);
        // The system picks a free port. It is bound before the thread starts, so url() has the
        // right number from then on.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~CatalogueServer() {
        // Set before stop() and join(), so a handler in a silent wait returns within milliseconds
        // instead of holding up the shutdown.
        stopping_ = true;
        server_.stop();
        thread_.join();
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    void Put(const std::string& path, Reply reply) {
        std::lock_guard lock(mutex_);
        replies_[path] = std::move(reply);
    }
    void Put(const std::string& path, const std::string& body) { Put(path, Reply{200, body, "", false}); }
    void Remove(const std::string& path) {
        std::lock_guard lock(mutex_);
        replies_.erase(path);
    }
    int count(const std::string& path) {
        std::lock_guard lock(mutex_);
        // A path never asked for gets an entry of 0 here, which leaves total() unchanged.
        return counts_[path];
    }
    int total() {
        std::lock_guard lock(mutex_);
        int n = 0;
        for (auto& [path, c] : counts_) n += c;
        return n;
    }
    std::string userAgent() {
        std::lock_guard lock(mutex_);
        return userAgent_;
    }
    std::string cookie() {
        std::lock_guard lock(mutex_);
        return cookie_;
    }

    // A descriptor of `count` items: "App i", "About i", icon "/<prefix>icon<i>.png", id
    // "org.maker.app<i>".
    std::string Descriptor(int version, int count, const std::string& prefix = "", const std::string& title = "App") {
        nlohmann::json items = nlohmann::json::array();
        for (int i = 0; i < count; ++i)
            items.push_back({{"AppTitle", title + " " + std::to_string(i)},
                             {"AppDescription", "About " + std::to_string(i)},
                             {"IconUrl", url("/" + prefix + "icon" + std::to_string(i) + ".png")},
                             {"Id", "org.maker.app" + std::to_string(i)}});
        // The same arguments give the same text on one server, so tests can compare a cached file
        // with a fresh call.
        return nlohmann::json{
            {"Version", version}, {"AppsList-Android", items}, {"AppsList-iOS", nlohmann::json::array()}}
            .dump();
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    // Atomic because the silent wait reads it without holding the mutex.
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::map<std::string, Reply> replies_;
    std::map<std::string, int> counts_;
    std::string userAgent_, cookie_;
};

}  // namespace zentik::testing
