// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Scene management: load a scene by name (without regard to case) at the end of the frame or
// asynchronously, keep objects across loads, and tell listeners the name of each loaded scene.
// A scene that fails to load is reported and the running scene stays as it was.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Registry.hpp"
#include "platform/core/Tasks.hpp"

namespace zentik {

class World;

struct AsyncLoad {
    std::string name;
    bool isDone = false;
    float progress = 0;
    std::string error;
};

class SceneManager {
public:
    explicit SceneManager(World& world) : world_(world), tasks_(Tasks::Current()) {}
    ~SceneManager();

    // Loads at the end of this frame (stage 10).
    void LoadScene(const std::string& name);
    // Reads and parses as a task (Tasks.hpp); builds on the frame loop once the file is read.
    std::shared_ptr<AsyncLoad> LoadSceneAsync(const std::string& name);
    // Loads at once; returns "" or the error (file, object and field named).
    std::string LoadNow(const std::string& name);

    const std::string& currentScene() const { return current_; }
    // How many scenes have been built so far: a renderer that sees it change lets go of the
    // art the new scene does not draw.
    long loads() const { return loads_; }
    void AddLoadedListener(const void* owner, std::function<void(const std::string&)> listener);
    void RemoveLoadedListener(const void* owner);

    // Frame stage 10.
    void ApplyPending();
    // A load has been asked for (or is being read) and not yet carried out.
    bool loadPending() const { return !pending_.empty(); }
    // The current scene's ids, for copies of its objects that refer to other scene objects.
    LoadContext OuterContext() const;
    // Headless runs wait for an asynchronous read at the next frame, so that they are
    // reproducible to the frame; the real driver only looks whether it is done.
    bool deterministic = true;

private:
    struct Parsed {
        std::string file;
        std::shared_ptr<const nlohmann::json> doc;  // set when there is no error
        std::string error;
    };
    static Parsed ReadScene(const std::string& file, const std::string& name);
    std::string Build(const std::string& name, Parsed parsed);

    World& world_;
    std::shared_ptr<Tasks> tasks_;  // the service at its making, kept while its reads run
    std::string current_;
    long loads_ = 0;
    std::string pending_;
    struct Async {
        std::shared_ptr<AsyncLoad> op;
        Task<Parsed> read;
    };
    std::vector<Async> async_;
    // Asynchronous loads of scenes whose files are still on their way: read once they are in.
    std::vector<std::shared_ptr<AsyncLoad>> held_;
    std::unordered_map<std::string, Ref<GameObject>> ids_;
    std::vector<GameObject*> rootsOfScene_;
    std::vector<std::pair<const void*, std::function<void(const std::string&)>>> listeners_;
};

}  // namespace zentik
