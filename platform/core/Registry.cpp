// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/core/Registry.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"

namespace zentik {

namespace {
// Keeps one TypeInfo per type name in a process-wide map, which Registry fills and searches. The
// TypeInfo lookups start at the type itself and follow `base` until a match or the end of the
// chain. ConvertArg prepares a message's argument for the wrappers TypeBuilder stores, and
// LoadContext turns the references in a scene text into objects, or throws a SceneError naming the
// place.
std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>>& Types() {
    // Built on first use, because ZENTIK_REGISTER calls Define during static initialisation, whose
    // order across source files isn't fixed.
    static std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> types;
    return types;
}
}  // namespace

// Defining a name again reuses its entry and replaces only the base. The map owns entries through
// pointers, so the returned reference stays valid as more types are added.
TypeInfo& Registry::Define(std::string name, const TypeInfo* base) {
    auto& types = Types();
    auto it = types.find(name);
    if (it == types.end()) {
        auto info = std::make_unique<TypeInfo>();
        info->name = name;
        it = types.emplace(name, std::move(info)).first;
    }
    it->second->base = base;
    return *it->second;
}

const TypeInfo* Registry::Find(std::string_view name) {
    auto& types = Types();
    auto it = types.find(name);
    return it == types.end() ? nullptr : it->second.get();
}

std::vector<const TypeInfo*> Registry::All() {
    std::vector<const TypeInfo*> out;
    for (auto& [n, t] : Types()) out.push_back(t.get());
    return out;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view method) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        auto it = t->methods.find(method);
        if (it != t->methods.end()) return &it->second;
    }
    return nullptr;
}

// Within one type the first field registered under a name wins, whereas a repeated method or
// routine name overwrites the earlier one.
const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& f : t->fields)
            if (f.name == field) return &f;
    return nullptr;
}

const std::function<Routine(Component&)>* TypeInfo::FindRoutine(std::string_view routine) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        auto it = t->routines.find(routine);
        if (it != t->routines.end()) return &it->second;
    }
    return nullptr;
}

// A type counts as its own kind. Comparing addresses is enough because each name has a single
// TypeInfo.
bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

// On success `out` holds exactly the alternative for `kind`, which the wrappers' std::get calls
// rely on; on failure it is left untouched.
bool ConvertArg(const MessageArg& in, ArgKind kind, MessageArg& out) {
    switch (kind) {
        case ArgKind::None:
            out = std::monostate{};
            return true;
        case ArgKind::Int:
            if (auto* i = std::get_if<int>(&in)) {
                out = *i;
                return true;
            }
            if (auto* f = std::get_if<float>(&in)) {
                // Drops the fraction toward zero: 2.9 becomes 2 and -2.9 becomes -2.
                out = static_cast<int>(*f);
                return true;
            }
            return false;
        case ArgKind::Float:
            if (auto* f = std::get_if<float>(&in)) {
                out = *f;
                return true;
            }
            if (auto* i = std::get_if<int>(&in)) {
                out = static_cast<float>(*i);
                return true;
            }
            return false;
        case ArgKind::String:
            if (auto* s = std::get_if<std::string>(&in)) {
                out = *s;
                return true;
            }
            return false;
        case ArgKind::Object:
            if (auto* o = std::get_if<GameObject*>(&in)) {
                out = *o;
                return true;
            }
            // A message without an argument reaches a method taking an object as a null pointer.
            if (std::holds_alternative<std::monostate>(in)) {
                out = static_cast<GameObject*>(nullptr);
                return true;
            }
            return false;
    }
    return false;
}

// Builds, for example, "a.json: object 'Canvas/b', field 'target': empty reference"; an empty
// object or field is left out.
void LoadContext::Fail(std::string_view what) const {
    std::string msg = file.empty() ? std::string("<scene>") : file;
    if (!object.empty()) msg += ": object '" + object + "'";
    if (!field.empty()) msg += ", field '" + field + "'";
    msg += ": ";
    msg += what;
    throw SceneError(msg);
}

GameObject* LoadContext::Resolve(const nlohmann::json& ref) const {
    if (ref.is_null()) return nullptr;
    if (!ref.is_string()) Fail("a reference must be \"#id\", a path or null");
    const std::string s = ref.get<std::string>();
    if (s.empty()) Fail("empty reference");
    if (s[0] == '#') {
        const std::string id = s.substr(1);
        // The innermost file is searched first, so its id hides the same id in an outer context.
        for (const LoadContext* c = this; c; c = c->outer) {
            auto it = c->ids.find(id);
            if (it != c->ids.end()) return it->second;
        }
        // Fail throws, so an unknown id is never retried as a path.
        Fail("no object with id '" + id + "'");
    }
    // A path from one of the file's root objects: "Canvas/nextButton".
    for (const LoadContext* c = this; c; c = c->outer) {
        if (!c->roots) continue;
        const auto slash = s.find('/');
        const std::string head = s.substr(0, slash);
        for (GameObject* r : *c->roots) {
            if (r->name != head) continue;
            if (slash == std::string::npos) return r;
            // "Canvas/nextButton" splits into the root "Canvas" and the rest "nextButton". A root
            // lacking that child doesn't end the search, since another may share its name.
            if (GameObject* found = r->FindChild(s.substr(slash + 1))) return found;
        }
    }
    // The live world comes last, after the roots of every context, so a file's own objects take
    // precedence.
    for (const LoadContext* c = this; c; c = c->outer)
        if (c->world)
            if (GameObject* found = c->world->Find(s, true)) return found;
    Fail("no object at path '" + s + "'");
}

}  // namespace zentik
