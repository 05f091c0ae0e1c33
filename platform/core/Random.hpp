// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Seedable random numbers. Integers "from a to b" include both bounds; "in [a, b)" exclude b;
// a float range includes both ends.
#include <cstdint>
#include <random>

namespace zentik {

class Random {
public:
    explicit Random(uint64_t seed = 20261223) : engine_(seed) {}
    void Seed(uint64_t seed) { engine_.seed(seed); }
    // From a to b, both included.
    int FromTo(int a, int b);
    // In [a, b): b excluded; returns a when b <= a.
    int Below(int a, int b);
    // A float in [a, b], both ends included.
    float Range(float a, float b);

private:
    std::mt19937_64 engine_;
};

}  // namespace zentik
