// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/layout/Responsive.hpp"

#include "levels/layout/ScreenRelativePosition.hpp"
#include "platform/core/World.hpp"

namespace zentik {

// Places and sizes an object from fractions of the screen or from the camera's aspect. The two
// codecs turn the mode names in the scene data into enum values. Awake settles which camera to
// use, then SetPositionAndScale runs once there or on every Update, depending on responsiveMode.
// It moves first and scales second, each behind its own flag, and each step leaves the object
// alone when there is no camera.
void FieldCodec<Responsive::ScaleType>::Read(const nlohmann::json& j, Responsive::ScaleType& out, LoadContext& ctx) {
    int v = 0;
    ReadEnum(j, v, {{"PERCENTAGE", 0}, {"ASPECT_RATIO", 1}}, ctx);
    out = static_cast<Responsive::ScaleType>(v);
}

void FieldCodec<Responsive::ResponsiveMode>::Read(const nlohmann::json& j, Responsive::ResponsiveMode& out,
                                                  LoadContext& ctx) {
    // Starting from 0 makes AWAKE the mode whenever ReadEnum leaves the value untouched.
    int v = 0;
    ReadEnum(j, v, {{"AWAKE", 0}, {"UPDATE", 1}}, ctx);
    out = static_cast<Responsive::ResponsiveMode>(v);
}

ZENTIK_REGISTER(Responsive) {
    t.field("scaleType", &Responsive::scaleType)
        .field("responsiveMode", &Responsive::responsiveMode)
        .field("xposfrac", &Responsive::xposfrac)
        .field("yposfrac", &Responsive::yposfrac)
        .field("xscalefrac", &Responsive::xscalefrac)
        .field("yscalefrac", &Responsive::yscalefrac)
        .field("aspectfrac", &Responsive::aspectfrac)
        .field("doScale", &Responsive::doScale)
        .field("doTranslate", &Responsive::doTranslate)
        .field("isEnabled", &Responsive::isEnabled)
        .field("cam", &Responsive::cam)
        .method("SetPositionAndScale", &Responsive::SetPositionAndScale);
}

namespace {
// The engine's screen points are pixels from the top-left; these fractions go from the
// bottom-left.
Vec3 WorldAt(const Camera& cam, float fromLeft, float fromBottom) {
    const Screen& s = cam.world().screen();
    // Only the vertical fraction is flipped: on a screen 800 pixels high, 0.25 from the bottom
    // becomes 0.75 * 800 = 600 pixels from the top.
    return cam.ScreenToWorld({fromLeft * static_cast<float>(s.width), (1 - fromBottom) * static_cast<float>(s.height)});
}
}  // namespace

void Responsive::Awake() {
    // A camera set by the scene is kept; the main one only fills an empty reference.
    if (!cam)
        if (Camera* main = world().mainCamera()) cam = main->refAs<Camera>();
    if (isEnabled && responsiveMode == ResponsiveMode::AWAKE) SetPositionAndScale();
}

// isEnabled is read on each frame, so in UPDATE mode it can be switched while running. In AWAKE
// mode, switching it on later needs a direct call to SetPositionAndScale.
void Responsive::Update() {
    if (isEnabled && responsiveMode == ResponsiveMode::UPDATE) SetPositionAndScale();
}

void Responsive::SetPositionAndScale() {
    if (doTranslate) PercentagePositioning();
    if (doScale) {
        if (scaleType == ScaleType::PERCENTAGE)
            PercentageScaling();
        else if (scaleType == ScaleType::ASPECT_RATIO)
            AspectRatioScaling();
    }
}

void Responsive::PercentagePositioning() {
    const Camera* c = cam.get();
    if (!c) return;
    const Vec3 at = WorldAt(*c, xposfrac, yposfrac);
    transform().localPosition = {at.x, at.y, transform().position().z};
}

void Responsive::AspectRatioScaling() {
    const Camera* c = cam.get();
    if (!c) return;
    // One factor for all three axes keeps the proportions: an aspect of 1.6 with aspectfrac 0.5
    // gives a scale of 0.8.
    const float s = c->aspect() * aspectfrac;
    transform().localScale = {s, s, s};
}

void Responsive::PercentageScaling() {
    const Camera* c = cam.get();
    if (!c) return;
    // The scale comes from the world coordinates of the top right corner, which equal half the
    // view's size only while the camera is centred on the world's origin. A corner at (8, 5) with
    // both fractions 0.5 gives 4 by 2.5; z keeps its scale.
    const Vec3 corner = WorldAt(*c, 1, 1);
    transform().localScale = {corner.x * xscalefrac, corner.y * yscalefrac, transform().localScale.z};
}

}  // namespace zentik
