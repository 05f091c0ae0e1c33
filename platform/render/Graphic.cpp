// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/render/Graphic.hpp"

#include "platform/core/Registry.hpp"

namespace zentik {

// The colour lives in the core's Tintable (what tweens write); it is spelt out for the base type.
ZENTIK_REGISTER(Graphic) { t.field<Color>("color", &Graphic::color); }

}  // namespace zentik
