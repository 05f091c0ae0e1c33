// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "colouring/pail.hpp"

#include "platform/core/Random.hpp"
#include "platform/core/World.hpp"

namespace zentik {

ZENTIK_REGISTER(pail) {
    t.field("minShirina", &pail::minShirina)
        .field("maxShirina", &pail::maxShirina)
        .field("minVisota", &pail::minVisota)
        .field("maxVisota", &pail::maxVisota);
}

void pail::Start() {
    tf = &transform();
    StartRoutine("Prigat", Prigat());
}

Routine pail::Prigat() {
    while (true) {
        // Waiting first keeps the piece where it was placed until the first jump, 0.2 s after the
        // start.
        co_await Wait{kJumpEvery};
        // No tween between places: the pieces flicker about like sparks.
        const float x = world().random().Range(minShirina, maxShirina);
        const float y = world().random().Range(minVisota, maxVisota);
        tf->SetPosition({x, y, 1});
    }
}

}  // namespace zentik
