// SPDX-FileCopyrightText: 2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/core/Numbers.hpp"

#include <cmath>
#include <cstdint>
#include <limits>

namespace zentik {

size_t ParseFixedFloat(std::string_view text, float& value) {
    size_t i = 0;
    const bool negative = i < text.size() && text[i] == '-';
    if (negative) ++i;
    uint64_t mantissa = 0;
    int significant = 0, scale = 0;  // value = mantissa * 10^scale
    bool any = false;
    auto digit = [&](char c, bool fraction) {
        any = true;
        if (mantissa == 0 && c == '0') {
            if (fraction) --scale;
            return;
        }
        if (significant < 18) {
            mantissa = mantissa * 10 + static_cast<uint64_t>(c - '0');
            ++significant;
            if (fraction) --scale;
        } else if (!fraction) {
            ++scale;
        }
    };
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) digit(text[i], false);
    if (i < text.size() && text[i] == '.') {
        ++i;  // "5." is read whole, as strtod reads it
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) digit(text[i], true);
    }
    if (!any) return 0;
    // Both factors exact in a double for up to 15 digits and |scale| <= 22, so the quotient is
    // rounded once; longer ones are near enough for a float.
    double result = static_cast<double>(mantissa);
    if (scale < 0)
        result /= std::pow(10.0, -scale);
    else if (scale > 0)
        result *= std::pow(10.0, scale);
    if (result > std::numeric_limits<float>::max()) return 0;
    value = static_cast<float>(negative ? -result : result);
    return i;
}

}  // namespace zentik
