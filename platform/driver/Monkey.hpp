// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The monkey: `zentik --headless --monkey EVENTS --seed N [--scene NAME] [--size WxH]` plays
// seeded random input on the simulated clock (taps, a quarter of them aimed at the buttons and
// props of the current screen, swipes, back keys, short waits, language changes), starting the
// game again whenever it quits. After every scene change it checks that objects, tweens,
// routines and particles stay bounded. Started at the game's first scene (no --scene), it plays
// the whole game as a child would, and an address opened (a store page, the mail) or, in a kiosk,
// a quit is a failure: those are for a grown-up past a gate. Any failure (or a sanitizer's report, or a crash) ends
// the run non-zero with the seed and the index of the event on stderr; the same seed and events
// replay it exactly.
#include "platform/driver/Game.hpp"

namespace zentik {

// Runs `options.monkey` events; 0 when every check held, 1 on a failure.
int RunMonkey(const Options& options, const Screenshot& screenshot);

// What the monkey counts after a scene change, and the most it allows.
struct MonkeyCounts {
    size_t objects = 0, tweens = 0, routines = 0, particles = 0;
};
MonkeyCounts CountLiving(World& world);
// The first limit `counts` passes, or "" when all hold. `firstSeen` is what the same scene held
// the first time it was entered: a scene entered again may hold more (a copy or two made
// meanwhile), but not without bound.
std::string OverLimit(const MonkeyCounts& counts, const MonkeyCounts& firstSeen);

}  // namespace zentik
