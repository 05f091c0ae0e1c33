// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Draws its object's trail over sprites of lower order: the trail's sorting order becomes 10
// before the first frame.
#include "platform/core/Registry.hpp"

namespace zentik {

class TrailSorting : public Component {
    ZENTIK_COMPONENT(TrailSorting, Component)
public:
    static constexpr int kSortingOrder = 10;
    void Start() override;
};

}  // namespace zentik
