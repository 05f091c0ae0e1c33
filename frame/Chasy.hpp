// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Clock": counts today's play and keeps the daily play-time limit that a parent sets (the
// preference playTimeLimitMinutes: 0 = none, else 15, 30, 45 or 60). One sits in every scene a
// child plays in (the main screen, the colouring book). While a window is open (the settings, the
// parents' pages) or the game is in the background, nothing is counted.
//
// When today's play reaches the limit (plus the minutes a parent added today), the current
// narration or quiz task may finish, for at most `maxDozhidat` seconds, and then the screen
// fades to the Rest scene. A scene that opens with the limit already reached goes there at once.
#include <string>

#include "platform/core/Registry.hpp"

namespace zentik {

class World;

class Chasy : public Component {
    ZENTIK_COMPONENT(Chasy, Component)
public:
    float maxDozhidat = 30;  // "most waiting": seconds that what is under way may still take
    // "Dusk colour": the fade to Rest darkens the screen to this instead of the usual white, and
    // the Rest scene fades in from the same colour.
    Color cvetSumerek{0.12f, 0.14f, 0.3f, 1};

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The limit in minutes (0: none) from the preference; anything but 15, 30, 45 or 60 is none.
    static int LimitMinutes(World& world);
    // "Time to rest": today's play has reached the limit.
    static bool PoraOtdihat(World& world);
    // The scene the limit sends the child to.
    static constexpr const char* kRestScene = "Rest";

    bool zakanchivaem() const { return zakanchivaem_; }  // "we are finishing": the limit was reached

private:
    bool Zanyat() const;  // "busy": a narration or a quiz task is under way
    void Ujti();          // "leave" for the Rest scene
    bool zakanchivaem_ = false;
    bool ushli_ = false;  // "left": the fade to Rest has started
    double konec_ = 0;    // game time by which the Rest scene comes, whatever is under way
};

}  // namespace zentik
