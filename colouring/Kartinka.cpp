// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "colouring/Kartinka.hpp"

namespace zentik {

ZENTIK_REGISTER(Kartinka) {
    t.field("kolichestvoElementov", &Kartinka::kolichestvoElementov).field("ujeRaskrasheno", &Kartinka::ujeRaskrasheno);
}

}  // namespace zentik
