// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Objects from a few lines of scene JSON, made live at once: the same path a scene file takes.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/scene/SceneBuilder.hpp"

namespace zentik::testing {

// One object tree ({"name": ..., "components": [...], "children": [...]}); throws SceneError.
inline GameObject& Make(World& w, const std::string& json, GameObject* parent = nullptr) {
    LoadContext ctx;
    auto node = std::make_shared<const nlohmann::json>(nlohmann::json::parse(json));
    auto built = SceneBuilder::BuildTree(w, node, "snippet", ctx);
    return *SceneBuilder::Place(std::move(built), parent, {});
}

}  // namespace zentik::testing
