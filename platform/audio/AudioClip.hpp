// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An audio clip: its length is known as soon as it is opened (narration timing depends on
// it); the samples are decoded only when a sound device wants them.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Registry.hpp"

namespace zentik {

class ClipDecoder;
class ClipStream;

// Made only as shared objects (Load, Silent): whoever works on a clip behind the frame loop (the
// sound device's decoder) holds a share of it, so the game may let it go at any time.
class AudioClip : public std::enable_shared_from_this<AudioClip> {
public:
    // Opens a WAV or Ogg Vorbis file; an undecodable one gives a silent clip of length 0 and
    // one log line naming it.
    static std::shared_ptr<AudioClip> Load(const std::string& file, const std::string& name);
    static std::shared_ptr<AudioClip> Silent(const std::string& name);
    // A silent clip handed out while its file was on its way (Resources) becomes the clip read
    // since. On the frame thread, before any voice plays it.
    void Arrive(const AudioClip& loaded);
    // What opens and decodes files from now on (app/main.cpp installs libsndfile's).
    static void SetDecoder(std::shared_ptr<ClipDecoder> decoder);

    const std::string& name() const { return name_; }
    double length() const { return length_; }
    bool valid() const { return length_ > 0; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    // 16-bit interleaved samples, decoded on first use (thread-safe), and again after
    // ReleaseSamples.
    const std::vector<int16_t>& samples() const;
    // The sound device has its own copy now: the decoded samples are freed (a tune is ten
    // megabytes). Only where nothing still holds what samples() gave.
    void ReleaseSamples() const;

    // The clip read a piece at a time, from the start (a tune is streamed: its samples are never
    // held whole); nullptr for a silent clip or one the decoder cannot read. Any thread.
    std::unique_ptr<ClipStream> OpenStream() const;

    // A slot for the sound device's buffer of this clip.
    mutable uint32_t deviceBuffer = 0;

private:
    std::string name_, file_;
    double length_ = 0;
    int sampleRate_ = 0, channels_ = 0;
    mutable std::vector<int16_t> samples_;
    mutable std::mutex decoding_;
    mutable bool decoded_ = false;
};

// A clip field in a scene: its resource path.
template <>
struct FieldCodec<std::shared_ptr<AudioClip>> {
    static void Read(const nlohmann::json& j, std::shared_ptr<AudioClip>& out, LoadContext& ctx);
};

}  // namespace zentik
