#include "frame/BackMenu.hpp"

#include "frame/Fading.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"

namespace zentik {

ZENTIK_REGISTER(BackMenu) {}

void BackMenu::Update() {
    if (world().input().backPressed()) Fading::Instance().OpenScene("Levels");
}

}  // namespace zentik
