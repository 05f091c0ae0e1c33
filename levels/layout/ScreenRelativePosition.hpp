// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pins an object to an edge of the screen, measured with the scene's orthographic camera
// (half the visible height is its size, half the width that times the aspect), plus offsets
// in world units. Applied when created, and again before the first frame or every frame as
// `responsiveMode` says.
#include <initializer_list>
#include <nlohmann/json_fwd.hpp>

#include "platform/core/Registry.hpp"

namespace zentik {

enum class ScreenEdge { LEFT = 0, RIGHT = 1, TOP = 2, BOTTOM = 3 };

class ScreenRelativePosition : public Component {
    ZENTIK_COMPONENT(ScreenRelativePosition, Component)
public:
    enum class ResponsiveMode { AWAKE = 0, START = 1, UPDATE = 2 };

    ScreenEdge screenEdge = ScreenEdge::LEFT;
    float yOffset = 0;
    float xOffset = 0;
    bool localPosition = true;  // false: the world position
    ResponsiveMode responsiveMode = ResponsiveMode::AWAKE;

    void Awake() override;
    void Start() override;
    void Update() override;
    void ApplyPosition();
};

// An enumeration in a scene file: its name ("RIGHT") or its number (1).
struct EnumName {
    const char* name;
    int value;
};
void ReadEnum(const nlohmann::json& j, int& out, std::initializer_list<EnumName> names, LoadContext& ctx);

template <>
struct FieldCodec<ScreenEdge> {
    static void Read(const nlohmann::json& j, ScreenEdge& out, LoadContext& ctx);
};
template <>
struct FieldCodec<ScreenRelativePosition::ResponsiveMode> {
    static void Read(const nlohmann::json& j, ScreenRelativePosition::ResponsiveMode& out, LoadContext& ctx);
};

}  // namespace zentik
