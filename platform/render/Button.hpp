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
