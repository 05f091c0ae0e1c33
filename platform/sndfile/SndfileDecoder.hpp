#pragma once
// Sound files (WAV, Ogg Vorbis) through libsndfile.
#include <memory>

#include "platform/audio/ClipDecoder.hpp"

namespace zentik {

std::shared_ptr<ClipDecoder> MakeSndfileDecoder();

}  // namespace zentik
