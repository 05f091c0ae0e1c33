// SPDX-FileCopyrightText: 2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's sounds are 16-bit PCM WAV: a small RIFF reader for the browser's decoder (WebSound.hpp).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/ClipDecoder.hpp"

namespace zentik::web {

// Whether the bytes begin as a RIFF WAVE file.
bool IsWave(const std::string& bytes);
// Over a file's bytes: false and `error` for anything but 16-bit PCM (one channel or more), a cut-off
// chunk, a data chunk before the format, or no data chunk. Chunks it does not know are skipped.
// `samples` may be null (a probe).
bool ReadWav(const std::string& bytes, ClipFormat& format, std::vector<int16_t>* samples, std::string& error);

}  // namespace zentik::web
