// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A turtle of level 4: a tap pulls its head into the shell and out again (its animation's
// "cherepaxa_click") with the knock
// of its shell. Accepted at any time, also while the group walks.
#include "platform/core/Registry.hpp"

namespace zentik {

// cherepaxa: "turtle".
class cherepaxa : public Component {
    ZENTIK_COMPONENT(cherepaxa, Component)
public:
    void NajaliCherepaxu();  // "the turtle was pressed"
};

}  // namespace zentik
