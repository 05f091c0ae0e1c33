// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/core/FieldCodecs.hpp"

#include <nlohmann/json.hpp>

namespace zentik {

// Turns the JSON values of a scene file into typed fields, checking the shape of a value before
// converting it. A mismatch goes to LoadContext::Fail, and the code after a failed check counts on
// that call not returning. Plain values are written at once, while references are queued as fixups
// and written later.
void FieldCodec<int>::Read(const nlohmann::json& j, int& out, LoadContext& ctx) {
    if (!j.is_number_integer()) ctx.Fail("expected an integer");
    out = j.get<int>();
}

void FieldCodec<bool>::Read(const nlohmann::json& j, bool& out, LoadContext& ctx) {
    if (!j.is_boolean()) ctx.Fail("expected true or false");
    out = j.get<bool>();
}

void FieldCodec<float>::Read(const nlohmann::json& j, float& out, LoadContext& ctx) {
    // Integers pass too, so 3 is read as 3.0.
    if (!j.is_number()) ctx.Fail("expected a number");
    out = j.get<float>();
}

void FieldCodec<std::string>::Read(const nlohmann::json& j, std::string& out, LoadContext& ctx) {
    if (!j.is_string()) ctx.Fail("expected a text");
    out = j.get<std::string>();
}

void FieldCodec<Vec2>::Read(const nlohmann::json& j, Vec2& out, LoadContext& ctx) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) ctx.Fail("expected [x, y]");
    out = {j[0].get<float>(), j[1].get<float>()};
}

void FieldCodec<Vec3>::Read(const nlohmann::json& j, Vec3& out, LoadContext& ctx) {
    // Two numbers are enough: [4, 5] becomes (4, 5, 0).
    if (!j.is_array() || (j.size() != 3 && j.size() != 2)) ctx.Fail("expected [x, y, z]");
    for (auto& v : j)
        if (!v.is_number()) ctx.Fail("expected [x, y, z]");
    out = {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : 0.0f};
}

// Writes `out` only on success, so a caller keeps its old colour when this returns false. List
// values are not clamped.
bool ParseColor(const nlohmann::json& j, Color& out) {
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        for (auto& v : j)
            if (!v.is_number()) return false;
        out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
        return true;
    }
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if (s.size() != 7 && s.size() != 9) return false;
        if (s[0] != '#') return false;
        unsigned v[4] = {0, 0, 0, 255};
        // Reads two digits per step, after the '#'. For "#FF8000" i is 0, 2 and 4, giving 255, 128
        // and 0; alpha keeps its preset 255, so the colour is opaque.
        for (size_t i = 0; i + 1 < s.size(); i += 2) {
            const std::string byte = s.substr(i + 1, 2);
            // Checked first because stoul accepts signs and leading spaces, and throws when it
            // finds no digits.
            if (byte.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
            v[i / 2] = static_cast<unsigned>(std::stoul(byte, nullptr, 16));
        }
        out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
        return true;
    }
    return false;
}

void FieldCodec<Color>::Read(const nlohmann::json& j, Color& out, LoadContext& ctx) {
    if (!ParseColor(j, out)) ctx.Fail("expected a colour: [r, g, b, a] or \"#RRGGBBAA\"");
}

void FieldCodec<Ease>::Read(const nlohmann::json& j, Ease& out, LoadContext& ctx) {
    if (!j.is_string()) ctx.Fail("expected an ease curve name");
    auto e = EaseFromName(j.get<std::string>());
    if (!e) ctx.Fail("unknown ease curve '" + j.get<std::string>() + "'");
    out = *e;
}

size_t ListSize(const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected a list");
    return j.size();
}

const nlohmann::json& ListElement(const nlohmann::json& j, size_t i) { return j[i]; }

void ReadReference(const nlohmann::json& j, LoadContext& ctx, std::function<void(GameObject*, LoadContext&)> set) {
    if (!j.is_null() && !j.is_string()) ctx.Fail("expected a reference \"#id\", a path or null");
    LoadContext* c = &ctx;
    // Copied because ctx will name another object and field by the time the fixup runs; it puts
    // these back so that an error names the right place. ctx itself is held by pointer and must
    // outlive the fixups.
    const std::string object = ctx.object, field = ctx.field;
    ctx.fixups.push_back([j, c, object, field, set = std::move(set)] {
        c->object = object;
        c->field = field;
        set(c->Resolve(j), *c);
    });
}

// The fixup keeps a reference to `out`, so the field must not move before it runs. The vector
// codec respects this by resizing the list before it reads the elements.
void FieldCodec<Ref<GameObject>>::Read(const nlohmann::json& j, Ref<GameObject>& out, LoadContext& ctx) {
    ReadReference(j, ctx, [&out](GameObject* o, LoadContext&) { out = o ? o->ref() : Ref<GameObject>(); });
}

}  // namespace zentik
