// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Gathering a frame's drawing: every active, enabled Drawable in tree order (so that on a
// canvas a later sibling draws on top), with the screen facts the components need.
#include "platform/render/DrawList.hpp"

namespace zentik {

class World;

// Clears `list`, fills it from the world and sorts it for drawing.
void CollectDrawList(World& world, DrawList& list);

}  // namespace zentik
