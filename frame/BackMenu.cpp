// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/BackMenu.hpp"

#include "frame/Fading.hpp"
#include "frame/Okoshko.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"

namespace zentik {

ZENTIK_REGISTER(BackMenu) {}

void BackMenu::Update() {
    if (!world().input().backPressed()) return;
    if (Okoshko::ZakritPoslednee()) return;  // an open window closes first
    Fading::Instance().OpenScene("Levels");
}

}  // namespace zentik
