// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Buttons and check boxes. Both need a hit shape on their object (an Image, usually) and work
// on a click: a press and a release on the same object.
#include <vector>

#include "platform/core/Binding.hpp"
#include "platform/render/Text.hpp"

namespace zentik {

// Runs `onClick` when clicked. While pressed it darkens its object's Image by `pressedTint`.
// A button that is not interactable still covers what lies under it, but ignores presses and
// clicks.
class Button : public Component {
    ZENTIK_COMPONENT(Button, Component)
public:
    std::vector<Binding> onClick;
    bool interactable = true;
    Color pressedTint{0.8f, 0.8f, 0.8f, 1};

    void SetInteractable(bool on);
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerClick(const PointerEvent&) override;
    void OnDisable() override;

private:
    void ShowPressed(bool pressed);
};

// A button that acts only when it is held: `onHold` runs once a pointer that came down on it has
// stayed down, and over it, for `holdSeconds`. A shorter press, or a finger that slides off,
// does nothing, so taps however many and however quick never run it. `fill`, when set, shows how
// far the hold has come: its local x scale goes from 0 to 1 and back to 0 when the press ends.
// `holdSeconds` 0 acts on the press itself.
class HoldButton : public Component {
    ZENTIK_COMPONENT(HoldButton, Component)
public:
    std::vector<Binding> onHold;
    float holdSeconds = 1.0f;
    bool interactable = true;
    Ref<GameObject> fill;
    Color pressedTint{0.8f, 0.8f, 0.8f, 1};

    void SetInteractable(bool on);
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void Update() override;
    void OnDisable() override;

    bool holding() const { return pointer_ >= 0; }
    // How far the current hold has come, 0 to 1.
    float progress() const;

private:
    void Release();
    void ShowFill(float amount);
    int pointer_ = -1;  // the pointer holding it, or -1
    double since_ = 0;  // when that pointer came down
};

// A check box. A click flips `isOn` and runs `onValueChanged` with the new value (0 or 1);
// `checkmark` (an object, usually the tick's image) is shown while it is on.
class Toggle : public Component {
    ZENTIK_COMPONENT(Toggle, Component)
public:
    bool isOn = false;
    bool interactable = true;
    Ref<GameObject> checkmark;
    std::vector<IntBinding> onValueChanged;

    void SetIsOn(bool on);
    // Sets the state and the tick without running onValueChanged (for restoring a setting).
    void SetIsOnWithoutNotify(bool on);
    void SetInteractable(bool on) { interactable = on; }
    void Awake() override;
    void OnPointerClick(const PointerEvent&) override;

private:
    void ShowState();
};

}  // namespace zentik
