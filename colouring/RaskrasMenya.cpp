// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "colouring/RaskrasMenya.hpp"

#include <cmath>

#include "colouring/Kisti.hpp"
#include "platform/core/Tween.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Pointer.hpp"

namespace zentik {

// Turns a press into colour or a gentle refusal, judged by the book's tekColor. Taps come through
// OnPointerClick, while a dragged brush calls Najali directly. A match colours this area, then its
// links, and reports once to the book, whose count may start the celebration. Ochistit, sent by
// the book's ObnovitClick, makes the area ready to be pressed again.
ZENTIK_REGISTER(RaskrasMenya) {
    t.field("cifraObject", &RaskrasMenya::cifraObject)
        .field("moyaCifra", &RaskrasMenya::moyaCifra)
        .field("moyCvet", &RaskrasMenya::moyCvet)
        .field("scaleVectore", &RaskrasMenya::scaleVectore)
        .field("raskrashen", &RaskrasMenya::raskrashen)
        .field("svyazKartinki", &RaskrasMenya::svyazKartinki)
        .method("RaskrasitObject", &RaskrasMenya::RaskrasitObject)
        .method("Ochistit", &RaskrasMenya::Ochistit)
        .method("RaskrasitSvyazObject", &RaskrasMenya::RaskrasitSvyazObject);
}

GameObject* RaskrasMenya::Label() {
    // The first child found is stored in cifraObject, so later calls return the same label.
    if (!cifraObject && !gameObject().children().empty()) cifraObject = gameObject().children().front()->ref();
    return cifraObject.get();
}

void RaskrasMenya::Start() {
    // Kept before colouring grows the label to scaleVectore, so that Ochistit can tween back to
    // it.
    if (GameObject* label = Label()) startScale = label->transform.localScale;
}

void RaskrasMenya::OnPointerClick(const PointerEvent& e) {
    if (!Kisti::RestingHand(e)) Najali();
}

void RaskrasMenya::Najali() {
    Kisti* book = Kisti::instance.get();
    // A coloured area stops here, so it adds to the book's count only once until cleared.
    if (!book || raskrashen || book->tekColor < 0) return;
    if (book->tekColor != moyaCifra) {
        NeTaKist(*book);
        return;
    }
    raskrashen = true;
    RaskrasitObject();
    RaskrasitSvyazObject();
    book->ProveritFinishRaskraski();
}

void RaskrasMenya::RaskrasitObject() {
    // A clear still fading the area back to white must not fight the new colour.
    Tween::Cancel(gameObject());
    Tween::ColorTo(gameObject(), moyCvet, 0.5f);
    if (GameObject* label = Label()) {
        Tween::Cancel(*label);
        Tween::Alpha(*label, 0, 0.5f);
        Tween::Scale(*label, scaleVectore, 0.4f);
    }
}

void RaskrasMenya::NeTaKist(Kisti& book) {
    // Gentle: the label wags its head, "not this one", and a soft sound; nothing else changes.
    book.NeTaKist();
    GameObject* label = Label();
    // Another wrong press during a wag repeats the sound but starts no second wag.
    if (!label || Tween::IsTweening(*label)) return;
    Ref<GameObject> target = label->ref();
    Tween::Value(label, 0, 1, kShakeTime, [target](float t) {
        // Two sine swings that die away: at t = 0.125 the angle is 12 * 1 * 0.875 = 10.5 degrees,
        // and at t = 1 it is 0.
        if (GameObject* o = target.get())
            o->transform.SetLocalEulerAngles({0, 0, kShakeDegrees * std::sin(t * 6.2832f * 2) * (1 - t)});
    });
}

void RaskrasMenya::RaskrasitSvyazObject() {
    // Sending RaskrasitObject rather than calling Najali means linked areas add nothing to the
    // count and pass nothing on to links of their own.
    for (const auto& linked : svyazKartinki)
        if (GameObject* o = linked.get()) o->SendMessage("RaskrasitObject");
}

void RaskrasMenya::Ochistit() {
    Tween::Cancel(gameObject());
    Tween::ColorTo(gameObject(), kWhite, 0.5f);
    raskrashen = false;
    if (GameObject* label = Label()) {
        Tween::Cancel(*label);
        Tween::Alpha(*label, 1, 0.5f);
        Tween::Scale(*label, startScale, 0.4f);
    }
}

}  // namespace zentik
