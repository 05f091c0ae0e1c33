// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Resources by path, relative to the asset roots: the source tree's assets/ first (scenes,
// art, tables), then the generated folder (voice, sounds, music); an installed game has both in
// one folder, share/zentik. Loaded clips are cached.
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

private:
    std::vector<std::string> roots_;
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips_;
    std::unordered_map<std::string, std::shared_ptr<const SceneTemplate>> templates_;
};

}  // namespace zentik
