// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/services/Resources.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/JsonText.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Trace.hpp"
#include "platform/files/Files.hpp"
#include "platform/services/Host.hpp"

namespace zentik {

namespace fs = std::filesystem;

// Finds the game's files under the asset roots and caches the clips and templates loaded from
// them. A file the host lists as still arriving is neither loaded nor reported missing: a clip is
// handed out silent and filled in later by TakeArrivedClips(), while a template gives null and is
// to be asked for again. The roots come from the host at construction, so the host must be set
// before this object is made.
Resources::Resources() : roots_(Host::Get().AssetRoots()) {}

void Resources::SetRoots(std::vector<std::string> roots) {
    roots_ = std::move(roots);
    // The caches are keyed by relative path, which may lead to another file under the new roots.
    // Clips and templates already handed out live on with their holders.
    clips_.clear();
    templates_.clear();
    waitingClips_.clear();
}

std::string Resources::Resolve(const std::string& path) const {
    if (path.empty()) return {};
    // Resources stay inside their roots: no parent steps, and no absolute path (joining one to a
    // root would replace the root).
    if (path.find("..") != std::string::npos || path.front() == '/' || path.find('\\') != std::string::npos) return {};
    // Roots are searched in order and the first one holding the file wins. The error code keeps an
    // unreadable path from throwing; it counts as not found.
    for (const auto& root : roots_) {
        const fs::path p = fs::path(root) / path;
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    return {};
}

std::shared_ptr<AudioClip> Resources::LoadClip(const std::string& path) {
    auto it = clips_.find(path);
    if (it != clips_.end()) return it->second;
    const std::string full = Resolve(path);
    std::shared_ptr<AudioClip> clip;
    if (full.empty() && Arriving(path)) {
        // Silent until the file comes; whoever holds it then holds the real clip.
        clip = AudioClip::Silent(path);
        waitingClips_.push_back(clip);
        TraceWaiting(path);
    } else if (full.empty()) {
        LogWarning("audio clip not found: " + path);
        clip = AudioClip::Silent(path);
    } else {
        clip = AudioClip::Load(full, path);
    }
    // Silent clips are cached as well, so a missing file is warned about once, not at each
    // request. A waiting clip is the same object here and in waitingClips_, so filling it reaches
    // everyone who holds it.
    clips_[path] = clip;
    return clip;
}

std::shared_ptr<const SceneTemplate> Resources::LoadTemplate(const std::string& name) {
    auto it = templates_.find(name);
    if (it != templates_.end()) return it->second;
    const std::string rel = "scenes/templates/" + name + ".json";
    const std::string full = Resolve(rel);
    if (full.empty() && Arriving(rel)) {
        TraceWaiting(rel);
        // Nothing is cached on this path or on the failures below, so a later call looks for the
        // file again.
        return nullptr;
    }
    if (full.empty()) {
        LogError("template not found: " + rel);
        return nullptr;
    }
    auto text = files::ReadText(full);
    // This reason stands when the file could not be read and ParseJson() never ran.
    std::string why = "cannot read";
    auto parsed = text ? ParseJson(*text, &why) : std::nullopt;
    if (!parsed) {
        LogError(full + ": not a template: " + why);
        return nullptr;
    }
    nlohmann::json& doc = *parsed;
    if (!doc.is_object() || !doc.contains("object") || !doc["object"].is_object()) {
        LogError(full + ": not a template ({\"template\": name, \"object\": {...}})");
        return nullptr;
    }
    auto t = std::make_shared<SceneTemplate>();
    t->name = name;
    t->file = full;
    // Moved out of the parsed document and made const, since the cache hands the same object to
    // each caller.
    t->object = std::make_shared<const nlohmann::json>(std::move(doc["object"]));
    templates_[name] = t;
    return t;
}

namespace {
// Lets scene names match their files whatever the case: "Menu" finds "menu.json".
std::string Lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

namespace {
bool Listed(const std::vector<std::string>& files, const std::string& file) {
    return std::find(files.begin(), files.end(), file) != files.end();
}
}  // namespace

bool Resources::Arriving(const std::string& path) const {
    const auto& arriving = Host::Get().ArrivingFiles();
    // With nothing arriving this ends before any disk access. A file already present under some
    // root is not arriving, even if the host still lists it.
    if (arriving.empty() || path.empty() || !Resolve(path).empty()) return false;
    if (path.find("..") != std::string::npos || path.front() == '/') return false;
    // Compared as plain text, so the host must spell its paths exactly as a root joined with the
    // relative path.
    for (const auto& root : roots_)
        if (Listed(arriving, (fs::path(root) / path).string())) return true;
    return false;
}

bool Resources::TemplateArriving(const std::string& name) const {
    const std::string rel = "scenes/templates/" + name + ".json";
    if (!Arriving(rel)) return false;
    TraceWaiting(rel);
    return true;
}

bool Resources::SceneArriving(const std::string& name) const {
    const auto& arriving = Host::Get().ArrivingFiles();
    if (arriving.empty() || !SceneFile(name).empty()) return false;
    const std::string want = Lower(name) + ".json";
    for (const auto& root : roots_) {
        const fs::path dir = fs::path(root) / "scenes";
        for (const auto& file : arriving) {
            const fs::path p(file);
            // Only files directly in scenes/ count; those in scenes/templates/ have another parent
            // folder.
            if (p.parent_path() == dir && Lower(p.filename().string()) == want) {
                TraceWaiting("scenes/" + p.filename().string());
                return true;
            }
        }
    }
    return false;
}

std::vector<std::shared_ptr<AudioClip>> Resources::TakeArrivedClips() {
    std::vector<std::shared_ptr<AudioClip>> arrived;
    if (waitingClips_.empty()) return arrived;
    // The iterator steps forward only past clips that still wait; erase() already returns the next
    // one.
    for (auto it = waitingClips_.begin(); it != waitingClips_.end();) {
        const std::string& path = (*it)->name();
        if (Arriving(path)) {
            ++it;
            continue;
        }
        // A clip that is no longer arriving and cannot be found leaves the list too: it stays
        // silent, is warned about and is returned with the rest.
        if (const std::string full = Resolve(path); full.empty())
            LogWarning("audio clip not found: " + path);
        else
            (*it)->Arrive(*AudioClip::Load(full, path));
        if (Trace::enabled()) Trace::Emit("asset", {{"file", path}, {"state", "arrived"}});
        arrived.push_back(std::move(*it));
        it = waitingClips_.erase(it);
    }
    return arrived;
}

void Resources::TraceWaiting(const std::string& path) const {
    // Callers may ask again and again while a file is on its way; traced_ keeps that to one
    // "waiting" line for each path.
    if (Listed(traced_, path)) return;
    traced_.push_back(path);
    if (Trace::enabled()) Trace::Emit("asset", {{"file", path}, {"state", "waiting"}});
}

std::string Resources::SceneFile(const std::string& name) const {
    const std::string want = Lower(name) + ".json";
    for (const auto& root : roots_) {
        const fs::path dir = fs::path(root) / "scenes";
        std::error_code ec;
        if (!fs::is_directory(dir, ec)) continue;
        // Looks through the folder itself without descending, because a direct path lookup would
        // depend on the file system's case rules.
        for (auto& e : fs::directory_iterator(dir, ec))
            if (e.is_regular_file() && Lower(e.path().filename().string()) == want) return e.path().string();
    }
    return {};
}

}  // namespace zentik
