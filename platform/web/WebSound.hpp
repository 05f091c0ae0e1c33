// SPDX-FileCopyrightText: 2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The browser's sound files: Ogg Vorbis (the voice, the music) through libvorbis's vorbisfile, and
// 16-bit PCM WAV (the sounds) through a small RIFF reader of its own; every other format is refused
// by its name. The desktop reads both through libsndfile, which would need four more libraries built
// for wasm.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/ClipDecoder.hpp"

namespace zentik::web {

std::shared_ptr<ClipDecoder> MakeSoundFileDecoder();

}  // namespace zentik::web
