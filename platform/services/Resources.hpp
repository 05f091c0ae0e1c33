// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Resources by path, relative to the asset roots: the source tree's assets/ first (scenes,
// art, tables), then the generated folder (voice, sounds, music); an installed game has both in
// one folder, share/zentik. Loaded clips are cached.
//
// A platform may start the game before all of its files are there (the page's second data package,
// Host::ArrivingFiles). A file on its way is waited for, never reported missing: a clip asked for
// meanwhile is silent until the file comes and then becomes the real one (TakeArrivedClips; a
// looping source playing it starts then), a template is not there yet (TemplateArriving), a scene's
// load is held (SceneArriving). Each path waited for is traced once (`asset`, `waiting`).
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <unordered_map>
#include <vector>

namespace zentik {

class AudioClip;

// A template: one object tree as JSON, from scenes/templates/<name>.json. Its copies share
// the object's node as their source.
struct SceneTemplate {
    std::string name;
    std::string file;
    std::shared_ptr<const nlohmann::json> object;
};

class Resources {
public:
    // The roots the host names (Host::AssetRoots).
    Resources();
    void SetRoots(std::vector<std::string> roots);
    const std::vector<std::string>& roots() const { return roots_; }

    // The full path of a resource, or "" when no root has it.
    std::string Resolve(const std::string& path) const;
    // A clip; a missing or undecodable file gives a silent clip of length 0 and one log line.
    std::shared_ptr<AudioClip> LoadClip(const std::string& path);
    // A template by name ("level_7"); nullptr (and a log line) when it is missing or broken.
    std::shared_ptr<const SceneTemplate> LoadTemplate(const std::string& name);
    // The scene file for a name, matched without regard to case; "" when there is none.
    std::string SceneFile(const std::string& name) const;

    // The resource is not under the roots yet, but the platform is bringing it.
    bool Arriving(const std::string& path) const;
    bool TemplateArriving(const std::string& name) const;
    bool SceneArriving(const std::string& name) const;
    // The clips that were asked for before their files came and have come since, now read; each
    // is the same object the askers hold. Empty at once while nothing waits.
    std::vector<std::shared_ptr<AudioClip>> TakeArrivedClips();

private:
    void TraceWaiting(const std::string& path) const;

    std::vector<std::string> roots_;
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips_;
    std::vector<std::shared_ptr<AudioClip>> waitingClips_;
    mutable std::vector<std::string> traced_;
    std::unordered_map<std::string, std::shared_ptr<const SceneTemplate>> templates_;
};

}  // namespace zentik
