#pragma once
// The sound device of the real driver. Returns nullptr (with one log line) when the machine
// has no sound output: the game then runs silent with exactly the same timing.
#include <memory>

#include "platform/audio/AudioSystem.hpp"

namespace zentik {

std::unique_ptr<AudioDevice> OpenSoundDevice();

}  // namespace zentik
