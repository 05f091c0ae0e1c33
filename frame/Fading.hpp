// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fade between scenes. Every scene that holds a fade object opens with a fade-in from a
// plain colour; a fade-out to that colour ends by loading the next scene, which therefore
// starts covered and fades in on its own. Other code opens scenes through
// `Fading::Instance().OpenScene(name)`.
#include <string>

#include "platform/core/Registry.hpp"

namespace zentik {

class Image;

enum class E_FadeType { FADE_IN = 0, FADE_OUT = 1 };

class Fading : public Component {
    ZENTIK_COMPONENT(Fading, Component)
public:
    static inline Ref<Fading> mInstance;
    // The registered fade object. When there is none (or it is gone), a bare one on an object
    // that lives to the end of this frame: it has no overlay, so its transitions load their
    // scene at once.
    static Fading& Instance();

    std::string SceneName;  // loaded when the running fade-out ends; empty for a fade-in
    bool b_DoFade = false;
    // The overlay's model, kept inactive in the scene: a full-screen canvas holding an image.
    Ref<GameObject> FadePrefab;
    Color DefaultColor{1, 1, 1, 1};
    Ref<GameObject> FadeSprite;  // the overlay, made from FadePrefab once per fade object
    // The overlay's alpha as the fade drives it. Never reset: a fade-out goes on from wherever
    // the last fade left it (just below 0 after a fade-in, or mid-way if one was cut short).
    float f_Alpha = 1;
    float f_Speed = 2;  // alpha per second: a whole fade lasts 0.5 s
    E_FadeType Type = E_FadeType::FADE_IN;

    // Registers at once, replacing the fade object of the scene before, and starts the
    // fade-in, so that the first frame of the scene is drawn covered.
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // `mode` true: fade in; false: fade out, then load `sceneName` (if any). Ignored while a
    // fade runs.
    void StartFade(std::string sceneName, bool mode);
    // Abandons a running fade and fades out to `sceneName` from the current alpha.
    void OpenScene(std::string sceneName);

    // The overlay's image: the first one on the overlay or among its children.
    Image* overlayImage() const;
};

}  // namespace zentik
