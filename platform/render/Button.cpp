/*
 * Turns pointer events into button and check box behaviour. Button tints its Image between press
 * and release and runs its bindings on a click; Toggle routes a click through SetIsOn, which
 * updates the tick before it notifies.
 */
#include "platform/render/Button.hpp"

#include "platform/core/World.hpp"
#include "platform/render/Image.hpp"

namespace zentik {

ZENTIK_REGISTER(Button) {
    t.field("onClick", &Button::onClick)
        .field("interactable", &Button::interactable)
        .field("pressedTint", &Button::pressedTint)
        .method("SetInteractable", &Button::SetInteractable);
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
    // Drops the tint at once if the button is switched off while held down.
    if (!on) ShowPressed(false);
}

void Button::OnPointerDown(const PointerEvent&) {
    if (interactable && enabled()) ShowPressed(true);
}

// Unconditional, so a button that stopped being interactable during the press still loses its
// tint.
void Button::OnPointerUp(const PointerEvent&) { ShowPressed(false); }

void Button::OnPointerClick(const PointerEvent&) {
    if (interactable && enabled()) InvokeAll(onClick);
}

void Button::OnDisable() { ShowPressed(false); }

// Matches the tick to the loaded isOn without running onValueChanged.
void Toggle::Awake() { ShowState(); }

void Toggle::ShowState() {
    if (GameObject* mark = checkmark.get()) mark->SetActive(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn = on;
    ShowState();
}

void Toggle::SetIsOn(bool on) {
    // isOn changes before the bindings run, so a handler that sets the same value again returns
    // here instead of looping.
    if (on == isOn) return;
    SetIsOnWithoutNotify(on);
    InvokeWith(onValueChanged, MessageArg(on ? 1 : 0));
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (interactable && enabled()) SetIsOn(!isOn);
}

}  // namespace zentik
