// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What reads sound files (platform/sndfile's libsndfile in the game and the tests). app/main.cpp
// installs it with AudioClip::SetDecoder; without one every clip is silent, of length 0.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zentik {

struct ClipFormat {
    int64_t frames = 0;
    int sampleRate = 0;
    int channels = 0;
};

// A file read a piece at a time (a tune is streamed, never held whole). Used by one thread at a
// time: whoever holds it.
class ClipStream {
public:
    virtual ~ClipStream() = default;
    // Up to `frames` frames, 16-bit and interleaved, into `out`; how many were read (0 at the end).
    virtual int64_t Read(int16_t* out, int64_t frames) = 0;
    // The next Read starts at `frame` (0: the start again); false when it cannot.
    virtual bool Seek(int64_t frame) = 0;
};

class ClipDecoder {
public:
    virtual ~ClipDecoder() = default;
    // The file's format; false and `error` when it cannot be opened.
    virtual bool Probe(const std::string& file, ClipFormat& format, std::string& error) = 0;
    // Its samples, 16-bit and interleaved; empty when it cannot be read.
    virtual std::vector<int16_t> Decode(const std::string& file) = 0;
    // The file as a stream of `channels` channels; nullptr when it cannot be read. A decoder that
    // cannot stream gives its whole Decode behind this interface.
    virtual std::unique_ptr<ClipStream> Open(const std::string& file, int channels);
};

}  // namespace zentik
