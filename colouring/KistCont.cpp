// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "colouring/KistCont.hpp"

#include "colouring/Kisti.hpp"
#include "colouring/RaskrasMenya.hpp"
#include "platform/core/Tween.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/Pointer.hpp"

namespace zentik {

// Moves a brush between its row and the child's hand by tweening its local y, in step with the
// book's shared predKist and tekColor. A lifted finger reaches Vzyat directly or on the way to
// colouring an area. Vzyat lowers the former brush itself; the book sends VernisNaMesto by name
// when it pages or clears.
ZENTIK_REGISTER(KistCont) {
    t.field("kistColor", &KistCont::kistColor).method("VernisNaMesto", &KistCont::VernisNaMesto);
}

void KistCont::Start() { StartRoutine("Poyavitsya", Poyavitsya()); }

Routine KistCont::Poyavitsya() {
    co_await NextFrame{};
    // Brush 0 starts at once, brush 3 after 0.6 s.
    Tween::Scale(gameObject(), {1, 1, 1}, 0.2f).Delay(static_cast<float>(kistColor) * 0.2f);
}

void KistCont::OnPointerUp(const PointerEvent& e) {
    if (e.cancelled || Kisti::RestingHand(e)) return;
    GameObject* under = world().input().HitTest(e.screen);
    if (under == &gameObject()) {
        Vzyat();
        return;
    }
    // Dragged onto an area: this brush colours it, as if each had been tapped in turn.
    RaskrasMenya* area = under ? under->GetComponent<RaskrasMenya>() : nullptr;
    if (!area) return;
    // The brush is taken first because Najali checks the area's digit against the book's tekColor.
    Vzyat();
    area->Najali();
}

void KistCont::Vzyat() {
    Kisti* book = Kisti::instance.get();
    if (!book || book->predKist.get() == &gameObject()) return;
    if (GameObject* inHand = book->predKist.get()) Tween::MoveLocalY(*inHand, 0, 0.3f);
    Tween::MoveLocalY(gameObject(), kLifted, 0.3f);
    book->PlayCifru(kistColor);
    book->predKist = gameObject().ref();
    book->tekColor = kistColor;
}

void KistCont::VernisNaMesto() { Tween::MoveLocalY(gameObject(), 0, 0.5f); }

}  // namespace zentik
