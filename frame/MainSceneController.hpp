// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Opens a scene at once, without a fade: bound to a button with the scene's name as argument.
#include <string>

#include "platform/core/Registry.hpp"

namespace zentik {

class MainSceneController : public Component {
    ZENTIK_COMPONENT(MainSceneController, Component)
public:
    void OtkritScenu(std::string sceneName);  // "open the scene"
};

}  // namespace zentik
