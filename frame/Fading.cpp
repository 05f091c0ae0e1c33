// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/Fading.hpp"

#include <algorithm>

#include "platform/core/World.hpp"
#include "platform/render/Image.hpp"
#include "platform/scene/SceneBuilder.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/services/Resources.hpp"

namespace zentik {

ZENTIK_REGISTER(Fading) {
    t.field("FadePrefab", &Fading::FadePrefab)
        .field("DefaultColor", &Fading::DefaultColor)
        .field("f_Speed", &Fading::f_Speed)
        .method("OpenScene", &Fading::OpenScene);
}

namespace {
// Alpha sums frame by frame in floats: what is this close to an end has reached it, so that
// thirty steps of 1/30 make a whole fade and not one frame more.
constexpr float kReached = 1e-4f;
}  // namespace

Fading& Fading::Instance() {
    if (Fading* registered = mInstance.get()) return *registered;
    World& w = zentik::world();
    GameObject& holder = w.CreateObject("Fading");
    Fading* bare = holder.AddComponent<Fading>();
    mInstance = bare->refAs<Fading>();
    w.Destroy(holder);
    return *bare;
}

void Fading::Awake() {
    mInstance = refAs<Fading>();
    StartFade("", true);
}

void Fading::OnDestroy() {
    if (mInstance.get() == this) mInstance.reset();
}

Image* Fading::overlayImage() const {
    GameObject* overlay = FadeSprite.get();
    return overlay ? overlay->GetComponentInChildren<Image>(true) : nullptr;
}

void Fading::StartFade(std::string sceneName, bool mode) {
    if (b_DoFade) return;
    SceneName = std::move(sceneName);
    b_DoFade = true;
    if (!FadeSprite) {
        if (const GameObject* model = FadePrefab.get()) {
            // A root of the scene at the model's own place, upright; it goes with the scene.
            if (GameObject* made = Instantiate(*model)) {
                made->transform.localRotation = Quat{1, 0, 0, 0};
                made->SetActive(true);
                FadeSprite = made->ref();
            }
        }
    }
    Type = mode ? E_FadeType::FADE_IN : E_FadeType::FADE_OUT;
    Image* image = overlayImage();
    if (!image) {
        // Nothing to fade on (no model, or the bare object of the accessor): a transition
        // goes straight to its scene.
        b_DoFade = false;
        if (Type == E_FadeType::FADE_OUT && !SceneName.empty()) world().scenes().LoadScene(SceneName);
        return;
    }
    image->color = {DefaultColor.r, DefaultColor.g, DefaultColor.b, mode ? 1.0f : 0.0f};
    // While the scene fades in it is already live under the overlay; while it fades out it is
    // leaving, and the overlay takes the taps so that nothing new starts in it.
    image->raycastTarget = !mode;
}

void Fading::Update() {
    if (!b_DoFade) return;
    Image* image = overlayImage();
    if (!image) {
        b_DoFade = false;
        return;
    }
    const float a = image->color.a;
    const float step = world().deltaTime() * f_Speed;
    if (Type == E_FadeType::FADE_IN) {
        if (a > kReached)
            f_Alpha -= step;
        else
            b_DoFade = false;
    } else {
        if (a < 1 - kReached) {
            f_Alpha += step;
        } else {
            b_DoFade = false;
            if (!SceneName.empty()) world().scenes().LoadScene(SceneName);
        }
    }
    // f_Alpha runs a little past the ends; what is drawn stays a colour.
    image->color.a = std::clamp(f_Alpha, 0.0f, 1.0f);
}

void Fading::OpenScene(std::string sceneName) {
    // A scene whose files are still on their way (the page's later data) cannot open yet: the tap
    // that asked for it is dropped, and the screen stays as it is rather than fade out to wait.
    if (zentik::world().resources().SceneArriving(sceneName)) return;
    b_DoFade = false;
    Instance().StartFade(std::move(sceneName), false);
}

}  // namespace zentik
