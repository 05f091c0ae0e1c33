#pragma once
// Anything drawn with a colour: sprites, user-interface images and texts. Tweens of alpha and
// colour write `color` on every Graphic of the tweened object.
#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/RegistryMacros.hpp"

namespace zentik {

class Graphic : public Component {
    ZENTIK_COMPONENT(Graphic, Component)
public:    Color color{1, 1, 1, 1};
};

}  // namespace zentik
