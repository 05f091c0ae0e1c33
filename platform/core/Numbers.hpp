// SPDX-FileCopyrightText: 2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Numbers read from the game's own texts (a level's delay in its phrase table), the same whatever the
// locale: not every standard library has the floating-point std::from_chars.
#include <cstddef>
#include <string_view>

namespace zentik {

// Fixed notation at the start of `text`: an optional '-', digits, an optional '.' and digits (at
// least one digit in all). Returns how many characters it read (0: none, `value` untouched). Beyond
// 18 significant digits the rest are read and count for the magnitude only; a value too large for a
// float is refused.
size_t ParseFixedFloat(std::string_view text, float& value);

}  // namespace zentik
