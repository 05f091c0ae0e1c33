// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/scene/SceneBuilder.hpp"

#include <nlohmann/json.hpp>
#include <set>

#include "platform/core/Log.hpp"
#include "platform/core/Trace.hpp"
#include "platform/core/World.hpp"
#include "platform/scene/SceneManager.hpp"

namespace zentik {

namespace {
// Turns scene JSON into GameObject trees that are not yet live, and copies such trees at run time.
// BuildScene and BuildTree pass each root to BuildObject, which recurses for templates and
// children, while the LoadContext gathers ids, fixups and the place an error names. Fixups run
// once the tree stands, so they can reach objects built after the one they belong to. Both
// Instantiate functions build first and hand the finished tree to the world through Place, so a
// SceneError while building leaves no half-made copy in it.
const std::set<std::string> kObjectKeys{"id",    "name", "tag",      "active",     "position", "rotation",
                                        "scale", "keep", "template", "components", "children", "comment"};

// A list of two takes `fill` as its z: [2, 3] gives (2, 3, 0) for a position but (2, 3, 1) for a
// scale. A lone number goes to Vec3's one-number constructor instead. The last line relies on Fail
// throwing, as it reads j[0] and j[1] unchecked.
Vec3 ReadVec3(const nlohmann::json& j, LoadContext& ctx, float fill) {
    if (j.is_number()) return Vec3(j.get<float>());
    if (!j.is_array() || j.size() < 2 || j.size() > 3) ctx.Fail("expected [x, y] or [x, y, z]");
    for (auto& v : j)
        if (!v.is_number()) ctx.Fail("expected numbers");
    return {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : fill};
}
}  // namespace

std::vector<std::unique_ptr<GameObject>> SceneBuilder::BuildScene(World& world, const nlohmann::json& docIn,
                                                                  const std::string& file, LoadContext& ctx) {
    ctx.file = file;
    // Copied under shared ownership, because the objects keep pointers into the document as their
    // source, perhaps long after the caller's `docIn` is gone.
    auto doc = std::make_shared<const nlohmann::json>(docIn);
    if (!doc->is_object()) ctx.Fail("a scene file is an object {\"scene\": name, \"objects\": [...]}");
    for (auto& [k, v] : doc->items())
        if (k != "scene" && k != "objects" && k != "comment") ctx.Fail("unknown key '" + k + "'");
    if (!doc->contains("objects") || !(*doc)["objects"].is_array()) ctx.Fail("\"objects\" must be a list");
    std::vector<std::unique_ptr<GameObject>> roots;
    std::vector<GameObject*> rootPtrs;
    ctx.roots = &rootPtrs;
    const auto& objects = (*doc)["objects"];
    for (size_t i = 0; i < objects.size(); ++i) {
        // Points at one element but shares ownership of the whole document, so an object's source_
        // keeps all of it alive.
        auto node = std::shared_ptr<const nlohmann::json>(doc, &objects[i]);
        roots.push_back(BuildObject(world, node, file, ctx, nullptr, 0));
        rootPtrs.push_back(roots.back().get());
    }
    // Moved out first, so that a fixup queuing another one cannot grow the vector under the loop.
    auto fixups = std::move(ctx.fixups);
    ctx.fixups.clear();
    for (auto& f : fixups) f();
    ctx.roots = nullptr;
    return roots;
}

// A root list the caller has already set in the context is kept, and the new root is not added to
// it. Otherwise a local list serves, and is unhooked before it goes out of scope.
std::unique_ptr<GameObject> SceneBuilder::BuildTree(World& world, const std::shared_ptr<const nlohmann::json>& node,
                                                    const std::string& file, LoadContext& ctx) {
    ctx.file = file;
    std::vector<GameObject*> rootPtrs;
    if (!ctx.roots) ctx.roots = &rootPtrs;
    auto root = BuildObject(world, node, file, ctx, nullptr, 0);
    rootPtrs.push_back(root.get());
    auto fixups = std::move(ctx.fixups);
    ctx.fixups.clear();
    for (auto& f : fixups) f();
    if (ctx.roots == &rootPtrs) ctx.roots = nullptr;
    return root;
}

// Whichever branch makes the object, the Read steps then change only what this node mentions. So a
// template with position [1, 2] and scale 2, used with position [5, 0], ends at (5, 0, 0) and
// keeps its scale. Children listed by an instance come after the template's own.
std::unique_ptr<GameObject> SceneBuilder::BuildObject(World& world, const Node& node, const std::string& file,
                                                      LoadContext& ctx, GameObject* parent, int depth) {
    const nlohmann::json& j = *node;
    const std::string name = ReadName(j, ctx, parent, depth);
    std::unique_ptr<GameObject> obj;
    if (j.contains("template")) {
        obj = BuildFromTemplate(world, node, name, file, ctx, parent, depth);
    } else {
        obj = std::make_unique<GameObject>(world, name);
        obj->source_ = node;
        obj->sourceFile_ = file;
    }
    obj->parent_ = parent;  // for paths in error messages; the real link is made by the caller
    ReadIdAndTag(j, *obj, ctx);
    ReadFlags(j, *obj, ctx);
    ReadTransform(j, *obj, ctx);
    ReadComponents(j, *obj, ctx);
    BuildChildren(world, node, file, ctx, *obj, depth);
    return obj;
}

std::string SceneBuilder::ReadName(const nlohmann::json& j, LoadContext& ctx, GameObject* parent, int depth) {
    ctx.field.clear();
    const std::string where = parent ? parent->path() + "/?" : "?";
    if (!j.is_object()) {
        ctx.object = where;
        ctx.Fail("an object must be a JSON object");
    }
    // The root has depth 0 and each child or template step adds 1, so 64 still builds and 65
    // fails. Without the limit a template including itself would recurse until the stack ran out.
    if (depth > 64) ctx.Fail("objects nested too deeply (a template that includes itself?)");
    std::string name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "";
    ctx.object = parent ? parent->path() + "/" + name : name;
    if (name.empty()) ctx.Fail("every object needs a \"name\"");
    // A misspelt key fails here instead of being ignored, so a new key must be added to
    // kObjectKeys as well as to a Read step. "comment" is allowed but not read.
    for (auto& [k, v] : j.items())
        if (!kObjectKeys.count(k)) ctx.Fail("unknown key '" + k + "'");
    return name;
}

// An instance of a template: build the template's object, then apply this node's own name,
// placement and flags over it.
std::unique_ptr<GameObject> SceneBuilder::BuildFromTemplate(World& world, const Node& node, const std::string& name,
                                                            const std::string& file, LoadContext& ctx,
                                                            GameObject* parent, int depth) {
    const nlohmann::json& j = *node;
    if (!j["template"].is_string()) ctx.Fail("\"template\" is a template's name");
    const std::string tname = j["template"].get<std::string>();
    auto t = world.resources().LoadTemplate(tname);
    if (!t) ctx.Fail("no template '" + tname + "'");
    // The template gets a context of its own: its ids stay in inner.ids and end with this call, so
    // two instances of one template do not clash over an id.
    LoadContext inner;
    inner.file = t->file;
    inner.outer = nullptr;
    std::vector<GameObject*> innerRoots;
    inner.roots = &innerRoots;
    auto obj = BuildObject(world, t->object, t->file, inner, parent, depth + 1);
    innerRoots.push_back(obj.get());
    // A failing fixup is reported again through `ctx`, so that the message also names the template
    // and the object using it.
    try {
        auto fixups = std::move(inner.fixups);
        for (auto& f : fixups) f();
    } catch (const SceneError& e) {
        ctx.Fail(std::string("in template '") + tname + "': " + e.what());
    }
    // Replaces the template's node, which BuildObject stored as the source. A later copy of this
    // object then gets the instance's overrides too, not the bare template.
    obj->source_ = node;
    obj->sourceFile_ = file;
    ctx.object = parent ? parent->path() + "/" + name : name;
    obj->name = name;
    if (j.contains("components")) ctx.Fail("an instance of a template cannot add components");
    return obj;
}

void SceneBuilder::ReadIdAndTag(const nlohmann::json& j, GameObject& obj, LoadContext& ctx) {
    if (j.contains("id")) {
        if (!j["id"].is_string()) ctx.Fail("\"id\" must be a text");
        const std::string id = j["id"].get<std::string>();
        // Uniqueness holds within one context: a scene file, one template instance or one copied
        // tree.
        if (ctx.ids.count(id)) ctx.Fail("the id '" + id + "' is used twice");
        ctx.ids[id] = &obj;
    }
    if (j.contains("tag")) {
        if (!j["tag"].is_string()) ctx.Fail("\"tag\" must be a text");
        obj.tag = j["tag"].get<std::string>();
    }
}

void SceneBuilder::ReadFlags(const nlohmann::json& j, GameObject& obj, LoadContext& ctx) {
    if (j.contains("active")) {
        if (!j["active"].is_boolean()) ctx.Fail("\"active\" must be true or false");
        obj.activeSelf_ = j["active"].get<bool>();
    }
    if (j.contains("keep")) {
        if (!j["keep"].is_boolean()) ctx.Fail("\"keep\" must be true or false");
        obj.keep_ = j["keep"].get<bool>();
    }
}

// ctx.field is set before each read so that a failure in ReadVec3 names the key, and cleared at
// the end so that later errors do not blame it.
void SceneBuilder::ReadTransform(const nlohmann::json& j, GameObject& obj, LoadContext& ctx) {
    if (j.contains("position")) {
        ctx.field = "position";
        obj.transform.localPosition = ReadVec3(j["position"], ctx, 0);
    }
    if (j.contains("rotation")) {
        ctx.field = "rotation";
        const auto& r = j["rotation"];
        // A lone number is a turn about z: 90 becomes (0, 0, 90).
        obj.transform.SetLocalEulerAngles(r.is_number() ? Vec3(0, 0, r.get<float>()) : ReadVec3(r, ctx, 0));
    }
    if (j.contains("scale")) {
        ctx.field = "scale";
        obj.transform.localScale = ReadVec3(j["scale"], ctx, 1);
    }
    ctx.field.clear();
}

void SceneBuilder::ReadComponents(const nlohmann::json& j, GameObject& obj, LoadContext& ctx) {
    if (!j.contains("components")) return;
    if (!j["components"].is_array()) ctx.Fail("\"components\" must be a list");
    for (auto& cj : j["components"]) {
        auto comp = ReadComponent(cj, ctx);
        comp->object_ = &obj;
        obj.components_.push_back(std::move(comp));
    }
}

// The registry's factory makes the component, and the FieldInfo of each key reads the value into
// it. Fields left out keep what the factory gave them. The component has not been given its object
// yet while its fields are read.
std::unique_ptr<Component> SceneBuilder::ReadComponent(const nlohmann::json& cj, LoadContext& ctx) {
    ctx.field.clear();
    if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
        ctx.Fail("a component is {\"type\": name, fields...}");
    const std::string type = cj["type"].get<std::string>();
    const TypeInfo* info = Registry::Find(type);
    if (!info) ctx.Fail("unknown component type '" + type + "'");
    if (!info->factory) ctx.Fail("component type '" + type + "' cannot be created");
    auto comp = info->factory();
    for (auto& [key, value] : cj.items()) {
        if (key == "type" || key == "comment") continue;
        ctx.field = type + "." + key;
        if (key == "enabled") {
            if (!value.is_boolean()) ctx.Fail("expected true or false");
            comp->enabled_ = value.get<bool>();
            continue;
        }
        const FieldInfo* f = info->FindField(key);
        if (!f) ctx.Fail("unknown field");
        f->read(*comp, value, ctx);
    }
    ctx.field.clear();
    return comp;
}

// Children go straight into children_, without AdoptChild, because the tree is not live yet;
// BuildObject has already set their parent_.
void SceneBuilder::BuildChildren(World& world, const Node& node, const std::string& file, LoadContext& ctx,
                                 GameObject& obj, int depth) {
    const nlohmann::json& j = *node;
    if (!j.contains("children")) return;
    if (!j["children"].is_array()) ctx.Fail("\"children\" must be a list");
    const auto& kids = j["children"];
    for (size_t i = 0; i < kids.size(); ++i) {
        auto childNode = Node(node, &kids[i]);
        obj.children_.push_back(BuildObject(world, childNode, file, ctx, &obj, depth + 1));
    }
    ctx.object = obj.path();
}

// The raw pointer is taken first, because `built` is empty after the move. The position is applied
// after adoption, when the parent counts: under an unturned, unscaled parent at x = 10, a position
// of x = 12 ends as local x = 2.
GameObject* SceneBuilder::Place(std::unique_ptr<GameObject> built, GameObject* parent, std::optional<Vec3> position) {
    World& w = built->world();
    GameObject* raw = built.get();
    built->parent_ = nullptr;
    if (parent) {
        w.AdoptChild(std::move(built), *parent);
    } else {
        std::vector<std::unique_ptr<GameObject>> roots;
        roots.push_back(std::move(built));
        w.AdoptRoots(std::move(roots), true);
    }
    if (position) raw->transform.SetPosition(*position);
    return raw;
}

GameObject* Instantiate(const SceneTemplate& t, GameObject* parent, std::optional<Vec3> position,
                        std::string_view name) {
    World& w = *World::current();
    LoadContext ctx;
    try {
        auto built = SceneBuilder::BuildTree(w, t.object, t.file, ctx);
        if (!name.empty()) built->name = std::string(name);
        // Hooks may look at the placement in Awake: place before waking.
        if (position) built->transform.localPosition = *position;  // corrected for the parent below
        GameObject* raw = SceneBuilder::Place(std::move(built), parent, position);
        return raw;
    } catch (const SceneError& e) {
        LogError(std::string("cannot copy template '") + t.name + "': " + e.what());
        return nullptr;
    }
}

// Builds anew from the JSON node the original came from, so fields, components and children
// changed since then are not copied. Only the placement comes from the live object, and only when
// no position is given; otherwise rotation and scale are the node's.
GameObject* Instantiate(const GameObject& original, GameObject* parent, std::optional<Vec3> position,
                        std::string_view name) {
    World& w = original.world();
    if (!original.source()) {
        LogError("cannot copy '" + original.path() + "': it was not made from a scene file");
        return nullptr;
    }
    // `ctx` points at `outer`, which must live until BuildTree has run the fixups. The copy's own
    // ids go into the fresh `ctx`, so copying an object with an id does not count as using it
    // twice.
    LoadContext outer = w.scenes().OuterContext();
    LoadContext ctx;
    ctx.outer = &outer;
    try {
        auto built = SceneBuilder::BuildTree(w, original.source(), original.sourceFile(), ctx);
        if (!name.empty()) built->name = std::string(name);
        if (!position) {
            // Keep the original's placement: world placement when there is no new parent.
            built->transform.localPosition = original.transform.localPosition;
            built->transform.localRotation = original.transform.localRotation;
            built->transform.localScale = original.transform.localScale;
        }
        return SceneBuilder::Place(std::move(built), parent, position);
    } catch (const SceneError& e) {
        LogError(std::string("cannot copy '") + original.path() + "': " + e.what());
        return nullptr;
    }
}

}  // namespace zentik
