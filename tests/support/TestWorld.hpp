// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A headless world for tests: the simulated clock, the real asset roots, a temporary data
// folder, and the trace captured in memory.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.hpp"
#include "platform/core/Trace.hpp"
#include "platform/core/World.hpp"
#include "platform/files/Files.hpp"
#include "platform/input/Input.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/services/Localization.hpp"
#include "platform/services/Preferences.hpp"
#include "platform/services/Resources.hpp"
#include "platform/services/SystemServices.hpp"

namespace zentik::testing {

// A fresh temporary folder, removed at the end of the test.
class TempDir {
public:
    TempDir() {
        auto base = std::filesystem::temp_directory_path() / "zentik-test-XXXXXX";
        std::string pattern = base.string();
        path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

class TestWorld {
public:
    TestWorld() : world(std::make_unique<World>()) {
        SetLogToStderr(false);
        files::SetDataFolder(data.path());
        world->preferences().Open(data.file("preferences.json"));
        LoadSettings();
        Trace::Capture([this](const nlohmann::ordered_json& line) { trace.push_back(line); });
    }
    ~TestWorld() {
        Trace::Close();
        world.reset();
        SetLogToStderr(true);
    }
    World& operator*() { return *world; }
    World* operator->() { return world.get(); }

    // The build settings again: the game's file, then the data folder's settings.json (a test
    // writes one there to point the game at its own server).
    void LoadSettings() {
        world->system().LoadSettings(world->resources().Resolve("settings.json"), data.file("settings.json"));
    }

    // Advances the clock by whole frames of 1/60 s.
    void Advance(double seconds) {
        const long frames = std::lround(seconds * 60.0);
        for (long i = 0; i < frames; ++i) world->Step(1.0f / 60.0f);
    }
    void Frame() { world->Step(1.0f / 60.0f); }
    // Frames until `done` holds (true) or `limit` seconds of the clock have passed (false).
    bool AdvanceUntil(const std::function<bool()>& done, double limit) {
        const double until = world->time() + limit;
        while (world->time() < until) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    void Load(const std::string& scene) { ASSERT_EQ(world->scenes().LoadNow(scene), ""); }
    // The real localization tables and a scene (the main screen by default), one frame in.
    void Open(const std::string& scene = "Levels", const std::string& language = "English") {
        world->localization().LoadTables(world->resources().roots());
        world->localization().SetLanguage(language);
        Load(scene);
        Frame();
    }

    // A finger's tap on the object's on-screen centre: down, a frame, up, a frame.
    void Tap(const std::string& nameOrPath) {
        GameObject* o = world->Find(nameOrPath);
        ASSERT_TRUE(o) << "no active object " << nameOrPath;
        auto* shape = o->GetComponent<PointerTarget>();
        ASSERT_TRUE(shape) << nameOrPath << " cannot be tapped";
        const Vec2 p = shape->ScreenCenter();
        world->input().PointerDown(0, p);
        Frame();
        world->input().PointerUp(0, p);
        Frame();
    }

    // A finger held down on the object's on-screen centre for `seconds`, then lifted, a frame.
    void Hold(const std::string& nameOrPath, double seconds) {
        GameObject* o = world->Find(nameOrPath);
        ASSERT_TRUE(o) << "no active object " << nameOrPath;
        auto* shape = o->GetComponent<PointerTarget>();
        ASSERT_TRUE(shape) << nameOrPath << " cannot be pressed";
        const Vec2 p = shape->ScreenCenter();
        world->input().PointerDown(0, p);
        Advance(seconds);
        world->input().PointerUp(0, p);
        Frame();
    }

    // Trace events of one kind, optionally with a given name/object.
    std::vector<nlohmann::ordered_json> Events(const std::string& ev, const std::string& name = "",
                                               const std::string& object = "") const {
        std::vector<nlohmann::ordered_json> out;
        for (auto& l : trace) {
            if (l["ev"] != ev) continue;
            if (!name.empty() && !(l.contains("name") && l["name"] == name)) continue;
            if (!object.empty() && !(l.contains("object") && l["object"] == object)) continue;
            out.push_back(l);
        }
        return out;
    }
    // The index in the trace of the first event matching, after `from`; -1 if none.
    long IndexOf(const std::string& ev, const std::string& name, const std::string& object, long from = 0) const {
        for (long i = from; i < static_cast<long>(trace.size()); ++i) {
            const auto& l = trace[i];
            if (l["ev"] != ev) continue;
            if (!name.empty() && !(l.contains("name") && l["name"] == name)) continue;
            if (!object.empty() && !(l.contains("object") && l["object"] == object)) continue;
            return i;
        }
        return -1;
    }

    TempDir data;
    std::vector<nlohmann::ordered_json> trace;
    std::unique_ptr<World> world;
};

}  // namespace zentik::testing
