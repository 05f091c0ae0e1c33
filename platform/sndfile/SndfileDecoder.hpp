// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Sound files (WAV, Ogg Vorbis) through libsndfile.
#include <memory>

#include "platform/audio/ClipDecoder.hpp"

namespace zentik {

std::shared_ptr<ClipDecoder> MakeSndfileDecoder();

}  // namespace zentik
