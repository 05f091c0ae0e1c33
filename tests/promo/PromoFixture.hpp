// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The catalogue page and the main screen's promotion on the real scenes, with a catalogue
// server of the test's own on 127.0.0.1 named by the data folder's settings.json.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "platform/files/Files.hpp"
#include "platform/net/Http.hpp"
#include "platform/render/Image.hpp"
#include "platform/render/Text.hpp"
#include "promo/MoreAppsHandler.hpp"
#include "promo/MoreAppsScrollController.hpp"
#include "support/TestWorld.hpp"
#include "tests/promo/CatalogueServer.hpp"
#include "tests/promo/Pictures.hpp"

namespace zentik::testing {

class PromoTest : public ::testing::Test {
protected:
    PromoTest() {
        MoreAppsPage::MoreAppsHandler::_updatesChecked = false;  // a new run of the app
        std::ofstream(w.data.file("settings.json")) << R"({"catalogueUrl": {"English": ")" << server.url("/en.json")
                                                    << R"(", "Russian": ")" << server.url("/ru.json") << R"("}})";
        w.LoadSettings();
    }
    ~PromoTest() override {
        // Every transfer let go before the server goes.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (Http::inFlight() > 0 && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    // The app started again: the same data folder, a fresh run.
    void Restart() { MoreAppsPage::MoreAppsHandler::_updatesChecked = false; }

    // The page opened (its first frame run), then frames until its requests are over.
    void Visit(const std::string& language = "English") {
        w.Open("ourgames", language);
        Settle();
    }
    // Frames until the page's work is over: no request in flight and no routine left waiting
    // (the list's update, a download). It waits on that, however slow the machine; the minute
    // only bounds a hang.
    void Settle() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        do {
            Http::WaitForTransfers(0.01);
            w.Frame();
        } while ((Http::inFlight() > 0 || w->routineCount() > 0) && std::chrono::steady_clock::now() < until);
        EXPECT_EQ(w->routineCount(), 0u) << "the page still at work after a minute";
    }

    // The cards in the list, in order (those being destroyed left out).
    std::vector<GameObject*> Items() {
        std::vector<GameObject*> out;
        if (GameObject* content = w->Find("scroolContent"))
            for (auto& c : content->children())
                if (!c->destroying() && c->activeSelf()) out.push_back(c.get());
        return out;
    }
    std::vector<std::string> Titles() {
        std::vector<std::string> out;
        for (GameObject* item : Items()) out.push_back(item->GetComponent<MoreAppsPage::ItemView>()->appNameRich->text);
        return out;
    }
    std::string IconOf(GameObject* item) { return item->GetComponent<MoreAppsPage::ItemView>()->icon->sprite.path; }

    std::string DataFile(const std::string& name) { return w.data.file(name); }
    bool Cached(const std::string& name) { return files::Exists(DataFile(name)); }
    std::string Read(const std::string& name) { return files::ReadText(DataFile(name)).value_or(""); }

    int LogLines(const std::string& text) {
        int n = 0;
        for (auto& e : w.Events("log"))
            if (e["text"].get<std::string>() == text) ++n;
        return n;
    }
    int LogLinesWith(const std::string& part) {
        int n = 0;
        for (auto& e : w.Events("log"))
            if (e["text"].get<std::string>().find(part) != std::string::npos) ++n;
        return n;
    }

    // The descriptor and its icons on the server.
    void Serve(const std::string& path, int version, int count, const std::string& title = "App") {
        server.Put(path, server.Descriptor(version, count, "", title));
        for (int i = 0; i < count; ++i) server.Put("/icon" + std::to_string(i) + ".png", i % 2 ? kGreenPng : kRedPng);
    }

    CatalogueServer server;
    TestWorld w;
};

}  // namespace zentik::testing
