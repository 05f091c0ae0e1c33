// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Field readers for the scene loader: numbers, text, vectors, colours, curves, references.
// Included by Registry.hpp; other modules add codecs for their own types (clips, sprites).
// Only the forward declaration of the JSON type is seen here, so that every component's
// source file does not compile the whole JSON library: the readers are defined in
// FieldCodecs.cpp, and the templates reach the JSON value through the helpers below.
#include <cstddef>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Easing.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Registry.hpp"

namespace zentik {

template <>
struct FieldCodec<int> {
    static void Read(const nlohmann::json& j, int& out, LoadContext& ctx);
};

template <>
struct FieldCodec<bool> {
    static void Read(const nlohmann::json& j, bool& out, LoadContext& ctx);
};

template <>
struct FieldCodec<float> {
    static void Read(const nlohmann::json& j, float& out, LoadContext& ctx);
};

template <>
struct FieldCodec<std::string> {
    static void Read(const nlohmann::json& j, std::string& out, LoadContext& ctx);
};

template <>
struct FieldCodec<Vec2> {
    static void Read(const nlohmann::json& j, Vec2& out, LoadContext& ctx);
};

template <>
struct FieldCodec<Vec3> {
    static void Read(const nlohmann::json& j, Vec3& out, LoadContext& ctx);
};

// A colour: [r, g, b, a] in 0..1 (a may be left out), or "#RRGGBB" / "#RRGGBBAA".
bool ParseColor(const nlohmann::json& j, Color& out);

template <>
struct FieldCodec<Color> {
    static void Read(const nlohmann::json& j, Color& out, LoadContext& ctx);
};

template <>
struct FieldCodec<Ease> {
    static void Read(const nlohmann::json& j, Ease& out, LoadContext& ctx);
};

// The length of a list value; fails when the value is not a list.
size_t ListSize(const nlohmann::json& j, LoadContext& ctx);
// Element i of a list value whose size ListSize has given.
const nlohmann::json& ListElement(const nlohmann::json& j, size_t i);

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(const nlohmann::json& j, std::vector<T>& out, LoadContext& ctx) {
        const size_t n = ListSize(j, ctx);
        out.clear();
        out.resize(n);
        for (size_t i = 0; i < n; ++i) FieldCodec<T>::Read(ListElement(j, i), out[i], ctx);
    }
};

// A reference value ("#id", a path or null): checked now, resolved once every object of the
// file exists. Then `set` gets the object (nullptr for null) and the context, which names the
// object and field that held the reference again.
void ReadReference(const nlohmann::json& j, LoadContext& ctx, std::function<void(GameObject*, LoadContext&)> set);

// Reference to an object: set once every object of the file exists.
template <>
struct FieldCodec<Ref<GameObject>> {
    static void Read(const nlohmann::json& j, Ref<GameObject>& out, LoadContext& ctx);
};

// Reference to a component: the first component of that type on the referenced object.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static void Read(const nlohmann::json& j, Ref<T>& out, LoadContext& ctx) {
        ReadReference(j, ctx, [&out](GameObject* o, LoadContext& c) {
            if (!o) {
                out = {};
                return;
            }
            T* t = o->GetComponent<T>();
            if (!t) c.Fail("object '" + o->path() + "' has no " + T::StaticType().name);
            out = t->template refAs<T>();
        });
    }
};

}  // namespace zentik
