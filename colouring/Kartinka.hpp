// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The record each picture of the colouring book carries: how many of its areas make it
// finished, and how far the child had got when the picture was last left.
#include "platform/core/Registry.hpp"

namespace zentik {

// kartinka: "picture".
class Kartinka : public Component {
    ZENTIK_COMPONENT(Kartinka, Component)
public:
    int kolichestvoElementov = 0;  // "number of elements": coloured areas that finish the picture
    int ujeRaskrasheno = 0;        // "already coloured": the count when the picture was last left
};

}  // namespace zentik
