// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/render/Button.hpp"

#include <algorithm>

#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/Pointer.hpp"
#include "platform/render/Image.hpp"

namespace zentik {

// Turns pointer events into tints, state changes and runs of the bindings, and registers the
// fields and methods of the three components by name. Button and Toggle act on a click. HoldButton
// notes the pointer and the time on the press, and Update then follows that touch until it lets go
// or the time is up. A press on either button tints the object's Image, so release, disabling and
// SetInteractable(false) each put the tint back.
ZENTIK_REGISTER(Button) {
    t.field("onClick", &Button::onClick)
        .field("interactable", &Button::interactable)
        .field("pressedTint", &Button::pressedTint)
        .method("SetInteractable", &Button::SetInteractable);
}

ZENTIK_REGISTER(HoldButton) {
    t.field("onHold", &HoldButton::onHold)
        .field("holdSeconds", &HoldButton::holdSeconds)
        .field("interactable", &HoldButton::interactable)
        .field("fill", &HoldButton::fill)
        .field("pressedTint", &HoldButton::pressedTint)
        .method("SetInteractable", &HoldButton::SetInteractable);
}

ZENTIK_REGISTER(Toggle) {
    t.field("isOn", &Toggle::isOn)
        .field("interactable", &Toggle::interactable)
        .field("checkmark", &Toggle::checkmark)
        .field("onValueChanged", &Toggle::onValueChanged)
        .method("SetIsOn", &Toggle::SetIsOn)
        .method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify)
        .method("SetInteractable", &Toggle::SetInteractable);
}

void Button::ShowPressed(bool pressed) {
    if (auto* image = gameObject().GetComponent<Image>()) image->stateTint = pressed ? pressedTint : Color{};
}

void Button::SetInteractable(bool on) {
    interactable = on;
    if (!on) ShowPressed(false);
}

void Button::OnPointerDown(const PointerEvent&) {
    if (interactable && enabled()) ShowPressed(true);
}

// Does not ask for `interactable`, so a button switched off in mid-press still loses its tint.
void Button::OnPointerUp(const PointerEvent&) { ShowPressed(false); }

void Button::OnPointerClick(const PointerEvent&) {
    if (interactable && enabled()) InvokeAll(onClick);
}

void Button::OnDisable() { ShowPressed(false); }

void HoldButton::SetInteractable(bool on) {
    interactable = on;
    if (!on) Release();
}

float HoldButton::progress() const {
    if (!holding()) return 0;
    if (holdSeconds <= 0) return 1;
    // Subtracted as doubles before narrowing to float, so a long-running world keeps its
    // precision. Pressed at 10 with `holdSeconds` 2, time 10.5 gives 0.25.
    return std::clamp(static_cast<float>((world().time() - since_) / holdSeconds), 0.0f, 1.0f);
}

void HoldButton::ShowFill(float amount) {
    if (GameObject* f = fill.get()) f->transform.localScale.x = amount;
}

void HoldButton::Release() {
    pointer_ = -1;
    ShowFill(0);
    if (auto* image = gameObject().GetComponent<Image>()) image->stateTint = Color{};
}

void HoldButton::OnPointerDown(const PointerEvent& e) {
    if (!interactable || !enabled() || holding()) return;  // a second finger does not restart a hold
    pointer_ = e.pointerId;
    since_ = world().time();
    if (auto* image = gameObject().GetComponent<Image>()) image->stateTint = pressedTint;
    if (holdSeconds <= 0) {
        // Let go before the bindings run: they find holding() false and the tint and fill already
        // reset.
        Release();
        InvokeAll(onHold);
    }
}

void HoldButton::OnPointerUp(const PointerEvent& e) {
    // Another finger lifting carries another id and leaves the hold alone.
    if (e.pointerId == pointer_) Release();
}

void HoldButton::Update() {
    if (!holding()) return;
    // The finger must still be down and over this button: one that wandered off lets go.
    Input& input = world().input();
    const auto& touches = input.touches();
    auto touch = std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.id == pointer_; });
    if (touch == touches.end() || touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Cancelled ||
        input.HitTest(touch->position) != &gameObject()) {
        Release();
        return;
    }
    // Read before Release, which clears the pointer and would make progress() return 0.
    const float done = progress();
    ShowFill(done);
    if (done < 1) return;
    Release();
    // Asked again because the field can be written directly during a hold, without
    // SetInteractable.
    if (interactable) InvokeAll(onHold);
}

void HoldButton::OnDisable() { Release(); }

// Brings the tick in line with the starting `isOn` without running onValueChanged.
void Toggle::Awake() { ShowState(); }

void Toggle::ShowState() {
    if (GameObject* mark = checkmark.get()) mark->SetActive(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn = on;
    ShowState();
}

void Toggle::SetIsOn(bool on) {
    // An unchanged value notifies nobody, so a binding that sets the same value again ends here
    // instead of looping.
    if (on == isOn) return;
    SetIsOnWithoutNotify(on);
    InvokeWith(onValueChanged, MessageArg(on ? 1 : 0));
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (interactable && enabled()) SetIsOn(!isOn);
}

}  // namespace zentik
