// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One brush of the colouring book's row: it pops in after the brushes before it, lifts when
// the child picks it up (saying its digit) and goes back down when another is picked up or the
// book pages or clears.
#include "platform/core/Registry.hpp"
#include "platform/core/Routine.hpp"

namespace zentik {

// kist cont: "brush control".
class KistCont : public Component {
    ZENTIK_COMPONENT(KistCont, Component)
public:
    int kistColor = 0;  // "brush colour": the brush's digit

    void Start() override;
    // The book acts when the finger lifts, not when it lands, so that a hand resting on the
    // screen picks nothing up: lifted on the brush, it is picked up; dragged from the brush onto
    // an area, it is picked up and the area is pressed with it (as a tap on each would).
    void OnPointerUp(const PointerEvent& e) override;
    void Vzyat();          // "take": into the hand (nothing if it is there already)
    void VernisNaMesto();  // "go back to your place"

    static constexpr float kLifted = 0.25f;  // local y while in hand; 0 at rest (clear of the pot above)

private:
    Routine Poyavitsya();  // "appear": the pop-in in digit order
};

}  // namespace zentik
