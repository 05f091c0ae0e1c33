// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Places and scales an object by fractions of the screen, measured with an orthographic
// camera: the position as fractions of the screen's width and height from its bottom-left
// corner; the scale either as fractions of the world point at the screen's top-right corner
// (PERCENTAGE) or as the camera's aspect times a factor (ASPECT_RATIO).
#include "platform/core/Registry.hpp"
#include "platform/services/Camera.hpp"

namespace zentik {

class Responsive : public Component {
    ZENTIK_COMPONENT(Responsive, Component)
public:
    enum class ScaleType { PERCENTAGE = 0, ASPECT_RATIO = 1 };
    enum class ResponsiveMode { AWAKE = 0, UPDATE = 1 };

    ScaleType scaleType = ScaleType::ASPECT_RATIO;
    ResponsiveMode responsiveMode = ResponsiveMode::AWAKE;
    float xposfrac = 0.5f, yposfrac = 0.5f;
    float xscalefrac = 0.1f, yscalefrac = 0.1f;
    float aspectfrac = 1;
    bool doScale = true;
    bool doTranslate = true;
    bool isEnabled = true;
    Ref<Camera> cam;  // the main camera when not set

    void Awake() override;
    void Update() override;
    void SetPositionAndScale();
    void PercentagePositioning();
    void PercentageScaling();
    void AspectRatioScaling();
};

template <>
struct FieldCodec<Responsive::ScaleType> {
    static void Read(const nlohmann::json& j, Responsive::ScaleType& out, LoadContext& ctx);
};
template <>
struct FieldCodec<Responsive::ResponsiveMode> {
    static void Read(const nlohmann::json& j, Responsive::ResponsiveMode& out, LoadContext& ctx);
};

}  // namespace zentik
