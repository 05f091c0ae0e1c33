// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/layout/TrailSorting.hpp"

#include "platform/particles/ParticleSystem.hpp"

namespace zentik {

ZENTIK_REGISTER(TrailSorting) {}

void TrailSorting::Start() {
    if (auto* trail = gameObject().GetComponent<TrailRenderer>()) trail->sortingOrder = kSortingOrder;
}

}  // namespace zentik
