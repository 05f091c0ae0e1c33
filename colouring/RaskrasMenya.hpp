// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One colourable area of a picture in the colouring book: white until the brush of its digit
// is in hand and the child taps it; then it fills with its colour and its digit label grows
// and fades. Linked areas (`svyazKartinki`) colour together with it. A brush of another digit
// gets a gentle "not this one": the label wags and a soft sound plays.
#include <vector>

#include "platform/core/Registry.hpp"

namespace zentik {

class Kisti;

// raskras menya: "colour me".
class RaskrasMenya : public Component {
    ZENTIK_COMPONENT(RaskrasMenya, Component)
public:
    Ref<GameObject> cifraObject;                 // "digit object": the label; empty = the first child
    int moyaCifra = 0;                           // "my digit": only its brush colours the area
    Color moyCvet;                               // "my colour"
    Vec3 scaleVectore{1.3f, 1.3f, 1};            // the label's scale as it fades away
    bool raskrashen = false;                     // "coloured" by a press (not by a link)
    std::vector<Ref<GameObject>> svyazKartinki;  // "linked pictures": coloured with this one

    void Start() override;
    // A tap: the finger lifted on the area (a resting hand colours nothing).
    void OnPointerClick(const PointerEvent& e) override;
    // "Pressed": the area is coloured if the brush in hand has its digit and it is not yet.
    void Najali();

    void RaskrasitObject();       // "colour the object": its colour, the label away
    void Ochistit();              // "clear": white again, the label back
    void RaskrasitSvyazObject();  // "colour the linked objects"

    static constexpr Color kWhite{1, 1, 1, 1};
    static constexpr float kShakeTime = 0.4f;      // a wrong brush: the label wags for this long
    static constexpr float kShakeDegrees = 12.0f;  // at most this far either way

private:
    GameObject* Label();
    void NeTaKist(Kisti& book);  // "not that brush"
    Vec3 startScale{0, 0, 0};    // the label's scale before the first frame, for clearing
};

}  // namespace zentik
