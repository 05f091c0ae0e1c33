// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A rising balloon (the quiz's celebration releases them): a random size, colour and speed,
// it floats up to y = 10 and is gone after 6 s; a tap bursts it, and its burst effect (a child
// until then) stays on for its own 0.2 s.
#include <vector>

#include "platform/core/Registry.hpp"

namespace zentik {

// "Little balloon".
class Sharik : public Component {
    ZENTIK_COMPONENT(Sharik, Component)
public:
    std::vector<Color> massivCvetov;  // "array of colours": the ones it may take (at least one)
    Ref<GameObject> explosion;        // a child with the burst effect, inactive until the burst

    void Awake() override;
    void Start() override;
    void Update() override;
    void NajaliSharik();  // "balloon pressed": the burst

    static constexpr float kLife = 6;  // seconds
    static constexpr float kTop = 10;  // world y it rises to
    static constexpr float kBurstLife = 0.2f;

    float speed() const { return speed_; }

private:
    float speed_ = 0;  // world units per second, chosen at creation
};

}  // namespace zentik
