// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The start-up scene's only work: load the main screen in the background (the Rest scene
// instead when today's play time is over, frame/Chasy.hpp). The start-up scene
// is replaced once the load completes; the main screen then fades in on its own.
#include <memory>

#include "platform/core/Registry.hpp"

namespace zentik {

struct AsyncLoad;

class MainController : public Component {
    ZENTIK_COMPONENT(MainController, Component)
public:
    void Awake() override;

private:
    std::shared_ptr<AsyncLoad> load_;
};

}  // namespace zentik
