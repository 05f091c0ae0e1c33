// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What colour and alpha tweens write: a component with a colour. The drawn kinds (sprites,
// images, texts: Graphic in platform/render) are Tintable; the core knows nothing of drawing.
#include "platform/core/Math.hpp"

namespace zentik {

class Tintable {
public:
    Color color{1, 1, 1, 1};

protected:
    ~Tintable() = default;  // held and destroyed as the component it is part of
};

}  // namespace zentik
