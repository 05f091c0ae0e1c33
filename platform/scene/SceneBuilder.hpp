// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Builds objects from scene JSON. The format (docs/scenes.md has the whole of it):
//     { "scene": "Levels", "objects": [ <object>, ... ] }
//     <object> = { "id", "name", "tag", "active", "position", "rotation", "scale", "keep",
//                  "template", "components": [ {"type": "Camera", <field>: <value>, ...} ],
//                  "children": [ <object>, ... ] }
// Built objects are not live: no hook runs until the world adopts them, so a file that fails
// halfway leaves nothing behind and the running scene untouched.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Registry.hpp"
#include "platform/services/Resources.hpp"

namespace zentik {

class World;

class SceneBuilder {
public:
    // The root objects of a scene document. Throws SceneError naming file, object and field.
    static std::vector<std::unique_ptr<GameObject>> BuildScene(World& world, const nlohmann::json& doc,
                                                               const std::string& file, LoadContext& ctx);
    // One object tree from a node (a template's object, or a scene object to copy).
    static std::unique_ptr<GameObject> BuildTree(World& world, const std::shared_ptr<const nlohmann::json>& node,
                                                 const std::string& file, LoadContext& ctx);

    // Makes a built tree live under `parent` (or as a root) and places it.
    static GameObject* Place(std::unique_ptr<GameObject> built, GameObject* parent, std::optional<Vec3> position);

private:
    using Node = std::shared_ptr<const nlohmann::json>;

    static std::unique_ptr<GameObject> BuildObject(World& world, const Node& node, const std::string& file,
                                                   LoadContext& ctx, GameObject* parent, int depth);
    // The steps of BuildObject, in the order of an object's sections in docs/scenes.md.
    // The node is an object with a "name" and only known keys; returns the name.
    static std::string ReadName(const nlohmann::json& j, LoadContext& ctx, GameObject* parent, int depth);
    // "template": the template's object, with this node's name over it.
    static std::unique_ptr<GameObject> BuildFromTemplate(World& world, const Node& node, const std::string& name,
                                                         const std::string& file, LoadContext& ctx, GameObject* parent,
                                                         int depth);
    // "id" and "tag".
    static void ReadIdAndTag(const nlohmann::json& j, GameObject& obj, LoadContext& ctx);
    // "active" and "keep".
    static void ReadFlags(const nlohmann::json& j, GameObject& obj, LoadContext& ctx);
    // "position", "rotation" and "scale".
    static void ReadTransform(const nlohmann::json& j, GameObject& obj, LoadContext& ctx);
    // "components", each with its fields.
    static void ReadComponents(const nlohmann::json& j, GameObject& obj, LoadContext& ctx);
    static std::unique_ptr<Component> ReadComponent(const nlohmann::json& cj, LoadContext& ctx);
    // "children".
    static void BuildChildren(World& world, const Node& node, const std::string& file, LoadContext& ctx,
                              GameObject& obj, int depth);
};

// Copies of templates and of scene objects. With a position the copy is placed there (world
// units); without, it keeps the template's own placement (relative to the parent, if any).
// A copy is named `name` when one is given, else it keeps its model's name: models are named
// after the field that holds them (`strekoza`), so the copy is too; copies kept in numbered
// fields or in an array pass that field's name (`pchelka1`, `gribibi0`, docs/trace.md).
// Returns nullptr, with a log line, when the copy cannot be built.
GameObject* Instantiate(const SceneTemplate& t, GameObject* parent = nullptr, std::optional<Vec3> position = {},
                        std::string_view name = {});
GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr, std::optional<Vec3> position = {},
                        std::string_view name = {});

}  // namespace zentik
