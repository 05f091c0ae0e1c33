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
