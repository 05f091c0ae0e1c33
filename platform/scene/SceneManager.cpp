// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/scene/SceneManager.hpp"

#include <nlohmann/json.hpp>

#include "platform/core/JsonText.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Trace.hpp"
#include "platform/core/World.hpp"
#include "platform/files/Files.hpp"
#include "platform/scene/SceneBuilder.hpp"
#include "platform/services/Resources.hpp"

namespace zentik {

// Loads scenes by name and swaps them in. Every route reads with ReadScene and ends in Build:
// LoadNow at once, LoadScene by leaving a name for ApplyPending, LoadSceneAsync through a task
// whose result ApplyPending collects. An asynchronous load whose files are still arriving waits in
// held_ and moves to async_ once they are in. Tasks only read and parse; objects are built by the
// caller of Build. The destructor waits for reads still running.
SceneManager::~SceneManager() {
    for (auto& a : async_) a.read.wait();
}

// There is one slot: a later call before ApplyPending replaces the earlier name, and an empty name
// asks for nothing.
void SceneManager::LoadScene(const std::string& name) { pending_ = name; }

// Also runs inside tasks, so it uses no member of the manager; a failure travels in Parsed::error
// for Build to log.
SceneManager::Parsed SceneManager::ReadScene(const std::string& file, const std::string& name) {
    Parsed p;
    p.file = file;
    if (file.empty()) {
        p.error = "no scene named '" + name + "'";
        return p;
    }
    auto text = files::ReadText(file);
    if (!text) {
        p.error = file + ": cannot read";
        return p;
    }
    std::string why;
    auto doc = ParseJson(*text, &why);
    if (!doc) {
        p.error = file + ": " + why;
        return p;
    }
    p.doc = std::make_shared<const nlohmann::json>(std::move(*doc));
    return p;
}

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncLoad>();
    op->name = name;
    if (world_.resources().SceneArriving(name)) {
        held_.push_back(op);
        return op;
    }
    const std::string file = world_.resources().SceneFile(name);
    Async a{op, tasks_->Run([file, name] { return ReadScene(file, name); })};
    async_.push_back(std::move(a));
    return op;
}

std::string SceneManager::LoadNow(const std::string& name) {
    return Build(name, ReadScene(world_.resources().SceneFile(name), name));
}

std::string SceneManager::Build(const std::string& name, Parsed parsed) {
    if (!parsed.error.empty()) {
        LogError("scene not loaded: " + parsed.error);
        return parsed.error;
    }
    LoadContext ctx;
    std::vector<std::unique_ptr<GameObject>> roots;
    try {
        roots = SceneBuilder::BuildScene(world_, *parsed.doc, parsed.file, ctx);
    } catch (const SceneError& e) {
        LogError(std::string("scene not loaded: ") + e.what());
        return e.what();
    }
    const nlohmann::json& doc = *parsed.doc;
    std::string sceneName = doc.contains("scene") && doc["scene"].is_string() ? doc["scene"].get<std::string>() : name;
    // The running scene is touched only from here on, when the new one is fully built. Ids and
    // name are set before AdoptRoots, because adoption lets hooks run and they may ask for them.
    world_.DestroySceneObjects();
    ids_.clear();
    for (auto& [id, o] : ctx.ids) ids_[id] = o->ref();
    current_ = sceneName;
    ++loads_;
    Trace::Emit("scene", {{"name", sceneName}});
    world_.AdoptRoots(std::move(roots), true);
    // Copied so that a listener may add or remove listeners without breaking the loop.
    auto copy = listeners_;
    for (auto& [owner, f] : copy) f(sceneName);
    return {};
}

void SceneManager::ApplyPending() {
    for (size_t i = 0; i < held_.size();) {
        if (world_.resources().SceneArriving(held_[i]->name)) {
            ++i;
            continue;
        }
        auto op = held_[i];
        held_.erase(held_.begin() + static_cast<long>(i));
        const std::string file = world_.resources().SceneFile(op->name);
        async_.push_back(Async{op, tasks_->Run([file, name = op->name] { return ReadScene(file, name); })});
    }
    for (size_t i = 0; i < async_.size();) {
        Async& a = async_[i];
        // A deterministic run counts every read as ready; get() then waits for one that is
        // unfinished.
        const bool ready = deterministic || a.read.ready();
        if (!ready) {
            ++i;
            continue;
        }
        Parsed parsed = a.read.get();
        auto op = a.op;
        // Erased before Build, whose hooks and listeners may call LoadSceneAsync and grow async_,
        // which could leave `a` dangling.
        async_.erase(async_.begin() + static_cast<long>(i));
        op->error = Build(op->name, std::move(parsed));
        op->progress = 1;
        // A failed load is done as well; op->error tells the two apart.
        op->isDone = true;
    }
    // A scene asked for before its files are in waits for them; whatever the screen shows
    // meanwhile (a fade to white) stays.
    if (!pending_.empty() && !world_.resources().SceneArriving(pending_)) {
        const std::string name = std::move(pending_);
        // Emptied before Build, so that a LoadScene called by a hook or listener meanwhile is kept
        // for the next ApplyPending.
        pending_.clear();
        Build(name, ReadScene(world_.resources().SceneFile(name), name));
    }
}

LoadContext SceneManager::OuterContext() const {
    LoadContext ctx;
    ctx.world = &world_;
    // Ids whose objects are gone are skipped. The context holds plain pointers, so it should be
    // used at once and not stored.
    for (auto& [id, ref] : ids_)
        if (GameObject* o = ref.get()) ctx.ids[id] = o;
    return ctx;
}

void SceneManager::AddLoadedListener(const void* owner, std::function<void(const std::string&)> listener) {
    listeners_.emplace_back(owner, std::move(listener));
}

void SceneManager::RemoveLoadedListener(const void* owner) {
    std::erase_if(listeners_, [owner](auto& p) { return p.first == owner; });
}

}  // namespace zentik
