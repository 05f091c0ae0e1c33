// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A window over the main screen or a secondary scene (the settings panel; the parental gates,
// the about window and the rate window join the same way): while its object is active it is
// open, and the back key closes the window opened last before it does anything else. Only
// with no window open does the back key quit the main screen or lead home from a secondary
// scene (GameManager, BackMenu).
#include <vector>

#include "platform/core/Binding.hpp"
#include "platform/core/Registry.hpp"

namespace zentik {

// "Window". To join, put an Okoshko on the window's object (docs/navigation.md).
class Okoshko : public Component {
    ZENTIK_COMPONENT(Okoshko, Component)
public:
    // How the window closes when its own object has no "Zakrit": the bindings run instead (a
    // window whose component lives on its parent, like the parental gate's). Optional.
    std::vector<Binding> zakrit;

    // Closes the window opened last: its `zakrit` bindings run when it has them; else its object
    // gets the message "Zakrit" ("close") when one of its components takes it (the panel's own
    // close, with its sound and animation), and is made inactive otherwise. Returns whether there was a window to
    // close, in which case the back key has done its work.
    static bool ZakritPoslednee();
    // Whether any window is open now.
    static bool EstOtkritoe();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static inline std::vector<Ref<Okoshko>> otkritie_;  // "open ones", in the order they opened
    void Forget();
};

}  // namespace zentik
