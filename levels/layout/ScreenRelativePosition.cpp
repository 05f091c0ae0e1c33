// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/layout/ScreenRelativePosition.hpp"

#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/World.hpp"
#include "platform/services/Camera.hpp"

namespace zentik {

// Places an object against one edge of an orthographic view and reads the enumerations that
// configure it from JSON. Both FieldCodec readers go through ReadEnum and cast the number it
// finds. Awake, Start and Update all lead to ApplyPosition, which works the place out afresh from
// the camera and the offsets, so repeated calls do not add up.
void ReadEnum(const nlohmann::json& j, int& out, std::initializer_list<EnumName> names, LoadContext& ctx) {
    std::string known;
    for (const EnumName& n : names) {
        // The type tests must come first: get<std::string> throws on a value that is not a string,
        // and get<int> would cut 1.5 down to 1. Names match exactly, case included.
        if ((j.is_string() && j.get<std::string>() == n.name) || (j.is_number_integer() && j.get<int>() == n.value)) {
            out = n.value;
            return;
        }
        known += (known.empty() ? "" : ", ") + std::string(n.name);
    }
    ctx.Fail("expected one of " + known + " (or its number)");
}

void FieldCodec<ScreenEdge>::Read(const nlohmann::json& j, ScreenEdge& out, LoadContext& ctx) {
    int v = 0;
    ReadEnum(j, v, {{"LEFT", 0}, {"RIGHT", 1}, {"TOP", 2}, {"BOTTOM", 3}}, ctx);
    out = static_cast<ScreenEdge>(v);
}

void FieldCodec<ScreenRelativePosition::ResponsiveMode>::Read(const nlohmann::json& j,
                                                              ScreenRelativePosition::ResponsiveMode& out,
                                                              LoadContext& ctx) {
    int v = 0;
    ReadEnum(j, v, {{"AWAKE", 0}, {"START", 1}, {"UPDATE", 2}}, ctx);
    out = static_cast<ScreenRelativePosition::ResponsiveMode>(v);
}

ZENTIK_REGISTER(ScreenRelativePosition) {
    t.field("screenEdge", &ScreenRelativePosition::screenEdge)
        .field("yOffset", &ScreenRelativePosition::yOffset)
        .field("xOffset", &ScreenRelativePosition::xOffset)
        .field("localPosition", &ScreenRelativePosition::localPosition)
        .field("responsiveMode", &ScreenRelativePosition::responsiveMode)
        .method("ApplyPosition", &ScreenRelativePosition::ApplyPosition);
}

// Runs in every mode, so AWAKE needs no test of its own, and START places the object a second
// time.
void ScreenRelativePosition::Awake() { ApplyPosition(); }

void ScreenRelativePosition::Start() {
    if (responsiveMode == ResponsiveMode::START) ApplyPosition();
}

void ScreenRelativePosition::Update() {
    if (responsiveMode == ResponsiveMode::UPDATE) ApplyPosition();
}

void ScreenRelativePosition::ApplyPosition() {
    const Camera* cam = world().mainCamera();
    if (!cam) return;
    const Vec3 p = localPosition ? transform().localPosition : transform().position();
    // Half extents, counted from the origin. With size 5 and aspect 2, w is 10: LEFT with xOffset
    // 1 gives x = -9, RIGHT with xOffset -1 gives x = 9.
    const float h = cam->orthographicSize;
    const float w = cam->aspect() * h;
    float x = p.x, y = p.y;
    switch (screenEdge) {
        case ScreenEdge::LEFT:
            x = xOffset - w, y = yOffset;
            break;
        case ScreenEdge::RIGHT:
            x = w + xOffset, y = yOffset;
            break;
        case ScreenEdge::TOP:
            x = xOffset, y = h + yOffset;
            break;
        case ScreenEdge::BOTTOM:
            x = xOffset, y = yOffset - h;
            break;
    }
    // Each edge replaces both x and y; z is carried over so the object keeps its depth.
    const Vec3 placed{x, y, p.z};
    if (localPosition)
        transform().localPosition = placed;
    else
        transform().SetPosition(placed);
}

}  // namespace zentik
