// Without the OpenAL adapter linked in, there is no device: the game runs silent.
#include "platform/audio/SoundDevice.hpp"
#include "platform/core/Log.hpp"

namespace zentik {

__attribute__((weak)) std::unique_ptr<AudioDevice> OpenSoundDevice() {
    LogInfo("no sound device in this build: running silent");
    return nullptr;
}

}  // namespace zentik
