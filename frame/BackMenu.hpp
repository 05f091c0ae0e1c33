// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The back key (Escape; the system back on phones) on a secondary scene: back to the main
// screen with a fade, once no window is open (Okoshko). The main screen itself quits on the
// same key (GameManager).
#include "platform/core/Registry.hpp"

namespace zentik {

class BackMenu : public Component {
    ZENTIK_COMPONENT(BackMenu, Component)
public:
    void Update() override;
};

}  // namespace zentik
