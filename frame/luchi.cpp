// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/luchi.hpp"

#include "platform/core/World.hpp"

namespace zentik {

ZENTIK_REGISTER(luchi) {}

void luchi::Update() {
    const float degrees = -kDegreesPerSecond * world().deltaTime();
    transform().localRotation = transform().localRotation * glm::angleAxis(glm::radians(degrees), Vec3(0, 0, 1));
}

}  // namespace zentik
