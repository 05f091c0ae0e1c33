// The real driver's sound device: OpenAL Soft's default output. Replaces the silent fallback
// of platform/audio at link time.
#include "platform/audio/SoundDevice.hpp"

#include "platform/openal/OpenALDevice.hpp"

namespace zentik {

std::unique_ptr<AudioDevice> OpenSoundDevice() { return OpenALDevice::OpenDefault(); }

}  // namespace zentik
