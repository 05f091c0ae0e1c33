#pragma once
// Field readers for the scene loader: numbers, text, vectors, colours, curves, references.
// Included by Registry.hpp; other modules add codecs for their own types (clips, sprites).
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Easing.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Registry.hpp"

namespace zentik {

template <>
struct FieldCodec<int> {
    static void Read(const nlohmann::json& j, int& out, LoadContext& ctx) {
        if (!j.is_number_integer()) ctx.Fail("expected an integer");
        out = j.get<int>();
    }
};

template <>
struct FieldCodec<bool> {
    static void Read(const nlohmann::json& j, bool& out, LoadContext& ctx) {
        if (!j.is_boolean()) ctx.Fail("expected true or false");
        out = j.get<bool>();
    }
};

template <>
struct FieldCodec<float> {
    static void Read(const nlohmann::json& j, float& out, LoadContext& ctx) {
        if (!j.is_number()) ctx.Fail("expected a number");
        out = j.get<float>();
    }
};

template <>
struct FieldCodec<std::string> {
    static void Read(const nlohmann::json& j, std::string& out, LoadContext& ctx) {
        if (!j.is_string()) ctx.Fail("expected a text");
        out = j.get<std::string>();
    }
};

template <>
struct FieldCodec<Vec2> {
    static void Read(const nlohmann::json& j, Vec2& out, LoadContext& ctx) {
        if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) ctx.Fail("expected [x, y]");
        out = {j[0].get<float>(), j[1].get<float>()};
    }
};

template <>
struct FieldCodec<Vec3> {
    static void Read(const nlohmann::json& j, Vec3& out, LoadContext& ctx) {
        if (!j.is_array() || (j.size() != 3 && j.size() != 2)) ctx.Fail("expected [x, y, z]");
        for (auto& v : j)
            if (!v.is_number()) ctx.Fail("expected [x, y, z]");
        out = {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : 0.0f};
    }
};

// A colour: [r, g, b, a] in 0..1 (a may be left out), or "#RRGGBB" / "#RRGGBBAA".
bool ParseColor(const nlohmann::json& j, Color& out);

template <>
struct FieldCodec<Color> {
    static void Read(const nlohmann::json& j, Color& out, LoadContext& ctx) {
        if (!ParseColor(j, out)) ctx.Fail("expected a colour: [r, g, b, a] or \"#RRGGBBAA\"");
    }
};

template <>
struct FieldCodec<Ease> {
    static void Read(const nlohmann::json& j, Ease& out, LoadContext& ctx) {
        if (!j.is_string()) ctx.Fail("expected an ease curve name");
        auto e = EaseFromName(j.get<std::string>());
        if (!e) ctx.Fail("unknown ease curve '" + j.get<std::string>() + "'");
        out = *e;
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(const nlohmann::json& j, std::vector<T>& out, LoadContext& ctx) {
        if (!j.is_array()) ctx.Fail("expected a list");
        out.clear();
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) FieldCodec<T>::Read(j[i], out[i], ctx);
    }
};

// Reference to an object: set once every object of the file exists.
template <>
struct FieldCodec<Ref<GameObject>> {
    static void Read(const nlohmann::json& j, Ref<GameObject>& out, LoadContext& ctx) {
        if (!j.is_null() && !j.is_string()) ctx.Fail("expected a reference \"#id\", a path or null");
        LoadContext* c = &ctx;
        const std::string object = ctx.object, field = ctx.field;
        ctx.fixups.push_back([j, &out, c, object, field] {
            c->object = object;
            c->field = field;
            GameObject* o = c->Resolve(j);
            out = o ? o->ref() : Ref<GameObject>();
        });
    }
};

// Reference to a component: the first component of that type on the referenced object.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static void Read(const nlohmann::json& j, Ref<T>& out, LoadContext& ctx) {
        if (!j.is_null() && !j.is_string()) ctx.Fail("expected a reference \"#id\", a path or null");
        LoadContext* c = &ctx;
        const std::string object = ctx.object, field = ctx.field;
        ctx.fixups.push_back([j, &out, c, object, field] {
            c->object = object;
            c->field = field;
            GameObject* o = c->Resolve(j);
            if (!o) {
                out = {};
                return;
            }
            T* t = o->GetComponent<T>();
            if (!t) c->Fail("object '" + o->path() + "' has no " + T::StaticType().name);
            out = t->template refAs<T>();
        });
    }
};

}  // namespace zentik
