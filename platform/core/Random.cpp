// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/core/Random.hpp"

#include <algorithm>

namespace zentik {

int Random::FromTo(int a, int b) {
    if (b < a) std::swap(a, b);
    return std::uniform_int_distribution<int>(a, b)(engine_);
}

int Random::Below(int a, int b) {
    // An empty range returns before the distribution, whose upper bound must not lie below its
    // lower one.
    if (b <= a) return a;
    return std::uniform_int_distribution<int>(a, b - 1)(engine_);
}

float Random::Range(float a, float b) {
    if (b < a) std::swap(a, b);
    // Draw on a grid that includes the upper end.
    const uint64_t steps = 1u << 24;
    const uint64_t k = std::uniform_int_distribution<uint64_t>(0, steps)(engine_);
    return a + (b - a) * static_cast<float>(static_cast<double>(k) / static_cast<double>(steps));
}

}  // namespace zentik
