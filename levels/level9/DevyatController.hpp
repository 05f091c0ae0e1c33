// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Level 9: nine strawberries drop one every 1.5 s into a glass jar, and the lid goes on after
// the ninth. The jar (walls and floor to land on, a trigger for its inside) is scene content;
// the stop ends the drops and removes every strawberry and the lid.
#include <array>
#include <vector>

#include "frame/LevelManager.hpp"
#include "platform/core/Routine.hpp"

namespace zentik {

// devyat: "nine".
class DevyatController : public LevelManager {
    ZENTIK_COMPONENT(DevyatController, LevelManager)
public:
    Ref<GameObject> klubnika;  // "strawberry": the model (inactive), with a Klubnika
    Ref<GameObject> krishka;   // "lid": the model (inactive)

    void StartLevel() override;
    void RestartLevel() override;
    void StopLevel() override;
    Routine SozdatKlubniki();  // "make the strawberries": the timeline of the drops and the lid

    const std::vector<Ref<GameObject>>& made() const { return klubniki; }

    static constexpr int kStrawberries = 9;
    static constexpr float kEvery = 1.5f;  // seconds between one strawberry and the next
    // Where each strawberry drops, sideways from the model: dropped all at one point, round
    // berries would balance in a tower instead of filling the jar.
    static constexpr std::array<float, kStrawberries> kSideways{-0.55f, 0.5f,  0,     -0.3f, 0.6f,
                                                                -0.6f,  0.25f, -0.1f, 0.45f};

private:
    void Copy(const Ref<GameObject>& model, const char* name, float sideways);

    std::vector<Ref<GameObject>> klubniki;  // every strawberry and the lid of the current run
};

}  // namespace zentik
