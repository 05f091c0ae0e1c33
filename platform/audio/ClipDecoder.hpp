// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What reads sound files (platform/sndfile's libsndfile in the game and the tests). app/main.cpp
// installs it with AudioClip::SetDecoder; without one every clip is silent, of length 0.
#include <cstdint>
#include <string>
#include <vector>

namespace zentik {

struct ClipFormat {
    int64_t frames = 0;
    int sampleRate = 0;
    int channels = 0;
};

class ClipDecoder {
public:
    virtual ~ClipDecoder() = default;
    // The file's format; false and `error` when it cannot be opened.
    virtual bool Probe(const std::string& file, ClipFormat& format, std::string& error) = 0;
    // Its samples, 16-bit and interleaved; empty when it cannot be read.
    virtual std::vector<int16_t> Decode(const std::string& file) = 0;
};

}  // namespace zentik
