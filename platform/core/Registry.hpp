// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The type registry: for every component type its name, base, factory, the fields the scene
// loader fills and the named methods that messages, scheduled calls and scene bindings run.
//
// One short declaration per class. In the header:
//     class Bee : public Component { ZENTIK_COMPONENT(Bee, Component) public: ... };
// In the source file:
//     ZENTIK_REGISTER(Bee) {
//         t.field("speed", &Bee::speed).method("Spin", &Bee::Spin).routine("Fly", &Bee::Fly);
//     }
// Lookups walk from the most derived type to its bases, so a subclass's entry replaces the
// base's; methods are called through their member pointers, so virtual overrides apply too.
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Routine.hpp"

namespace zentik {

class World;

// A scene or template file that cannot be loaded; the message names file, object and field.
class SceneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the loader knows while it fills one file's objects, for lookups and error messages.
struct LoadContext {
    std::string file;
    std::string object;  // path of the object being filled
    std::string field;
    std::unordered_map<std::string, GameObject*> ids;  // "id" values of this file
    const LoadContext* outer = nullptr;                // the scene, for copies of its objects
    const World* world = nullptr;                      // paths among the live scene's objects
    std::vector<GameObject*>* roots = nullptr;         // the file's root objects
    std::vector<std::function<void()>> fixups;         // reference fields, set once all exist

    [[noreturn]] void Fail(std::string_view what) const;
    // "#id" (this file, then the scene it copies from) or a path "a/b/c" from a root object.
    // Returns nullptr for JSON null; fails on a reference that does not resolve.
    GameObject* Resolve(const nlohmann::json& ref) const;
};

// How a field of type T is read from JSON. Specialise for new field types.
template <class T, class Enable = void>
struct FieldCodec;

enum class ArgKind { None, Int, Float, String, Object };

struct MethodInfo {
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const MessageArg&)> call;
};

struct FieldInfo {
    std::string name;
    std::function<void(Component&, const nlohmann::json&, LoadContext&)> read;
};

struct TypeInfo {
    std::string name;
    const TypeInfo* base = nullptr;
    std::function<std::unique_ptr<Component>()> factory;  // empty for abstract types
    std::vector<FieldInfo> fields;
    std::map<std::string, MethodInfo, std::less<>> methods;
    std::map<std::string, std::function<Routine(Component&)>, std::less<>> routines;

    const MethodInfo* FindMethod(std::string_view method) const;
    const FieldInfo* FindField(std::string_view field) const;
    const std::function<Routine(Component&)>* FindRoutine(std::string_view routine) const;
    bool IsA(const TypeInfo& other) const;
};

class Registry {
public:
    static const TypeInfo* Find(std::string_view name);
    static std::vector<const TypeInfo*> All();
    static TypeInfo& Define(std::string name, const TypeInfo* base);
};

// Converts a message argument to the parameter type of a method; false when it cannot.
bool ConvertArg(const MessageArg& in, ArgKind kind, MessageArg& out);

template <class C>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class F>
    TypeBuilder& field(std::string name, F C::*member) {
        info_.fields.push_back({std::move(name), [member](Component& c, const nlohmann::json& j, LoadContext& ctx) {
                                    FieldCodec<F>::Read(j, static_cast<C&>(c).*member, ctx);
                                }});
        return *this;
    }
    TypeBuilder& method(std::string name, void (C::*m)()) {
        info_.methods[std::move(name)] = {ArgKind::None,
                                          [m](Component& c, const MessageArg&) { (static_cast<C&>(c).*m)(); }};
        return *this;
    }
    TypeBuilder& method(std::string name, void (C::*m)(int)) {
        info_.methods[std::move(name)] = {
            ArgKind::Int, [m](Component& c, const MessageArg& a) { (static_cast<C&>(c).*m)(std::get<int>(a)); }};
        return *this;
    }
    TypeBuilder& method(std::string name, void (C::*m)(bool)) {
        info_.methods[std::move(name)] = {
            ArgKind::Int, [m](Component& c, const MessageArg& a) { (static_cast<C&>(c).*m)(std::get<int>(a) != 0); }};
        return *this;
    }
    TypeBuilder& method(std::string name, void (C::*m)(float)) {
        info_.methods[std::move(name)] = {
            ArgKind::Float, [m](Component& c, const MessageArg& a) { (static_cast<C&>(c).*m)(std::get<float>(a)); }};
        return *this;
    }
    TypeBuilder& method(std::string name, void (C::*m)(std::string)) {
        info_.methods[std::move(name)] = {ArgKind::String, [m](Component& c, const MessageArg& a) {
                                              (static_cast<C&>(c).*m)(std::get<std::string>(a));
                                          }};
        return *this;
    }
    TypeBuilder& method(std::string name, void (C::*m)(GameObject*)) {
        info_.methods[std::move(name)] = {ArgKind::Object, [m](Component& c, const MessageArg& a) {
                                              (static_cast<C&>(c).*m)(std::get<GameObject*>(a));
                                          }};
        return *this;
    }
    TypeBuilder& routine(std::string name, Routine (C::*m)()) {
        info_.routines[std::move(name)] = [m](Component& c) { return (static_cast<C&>(c).*m)(); };
        return *this;
    }

private:
    TypeInfo& info_;
};

template <class C, class B>
const TypeInfo& DefineType(const char* name, void (*describe)(TypeBuilder<C>&)) {
    TypeInfo& info = Registry::Define(name, &B::StaticType());
    if constexpr (!std::is_abstract_v<C> && std::is_default_constructible_v<C>)
        info.factory = [] { return std::unique_ptr<Component>(new C()); };
    TypeBuilder<C> builder(info);
    describe(builder);
    return info;
}

}  // namespace zentik

#include "platform/core/FieldCodecs.hpp"
#include "platform/core/RegistryMacros.hpp"
