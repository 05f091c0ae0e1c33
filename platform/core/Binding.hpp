// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A binding in a scene file: a method to run on another object, with an optional argument.
//     {"target": "#gm", "method": "NextButtonClick"}      {"target": "#gm", "method": "Go", "arg": 3}
// The loader checks that the target exists and has the method with a fitting argument.
#include <string>
#include <vector>

#include "platform/core/Registry.hpp"

namespace zentik {

struct Binding {
    Ref<GameObject> target;
    std::string method;
    MessageArg arg;
    // Runs the method on the target's components that have it (like a message).
    void Invoke() const;
};

void InvokeAll(const std::vector<Binding>& bindings);

template <>
struct FieldCodec<Binding> {
    static void Read(const nlohmann::json& j, Binding& out, LoadContext& ctx);
};

// Runs its bindings when its object is tapped (pressed and released on it). The object needs a
// hit shape.
class OnTap : public Component {
    ZENTIK_COMPONENT(OnTap, Component)
public:
    std::vector<Binding> onTap;
    void OnPointerClick(const PointerEvent&) override;
};

}  // namespace zentik
