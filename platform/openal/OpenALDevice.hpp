// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sound device on OpenAL Soft. It renders what the audio model (AudioSource on the game
// clock) says; it never decides when a sound ends. Voices are pooled OpenAL sources, given
// back to the pool when stopped or when they run out; a short clip's samples go into one OpenAL
// buffer the first time it plays and stay there for the device's life; a tune is streamed
// (kStreamSeconds).
//
// All calls come from the frame loop's thread; OpenAL Soft mixes on its own thread.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioSystem.hpp"

namespace zentik {

class OpenALDevice final : public AudioDevice {
public:
    // The system's default output; nullptr (and one log line) when there is none.
    static std::unique_ptr<OpenALDevice> OpenDefault();
    // A device that mixes into memory on request (ALC_SOFT_loopback): stereo, 16-bit, at
    // `sampleRate`. Deterministic and instant, for tests and offline checks. nullptr (and
    // one log line) when the extension is missing.
    static std::unique_ptr<OpenALDevice> OpenLoopback(int sampleRate = 44100);

    ~OpenALDevice() override;
    OpenALDevice(const OpenALDevice&) = delete;
    OpenALDevice& operator=(const OpenALDevice&) = delete;

    uint32_t Play(const AudioClip& clip, double offsetSeconds, float volume, float pitch, bool loop) override;
    void Stop(uint32_t voice) override;
    void Pause(uint32_t voice) override;
    void Resume(uint32_t voice) override;
    void SetVolume(uint32_t voice, float volume) override;
    void SetPitch(uint32_t voice, float pitch) override;
    // Releases the sources of voices that have run to their end.
    void Update() override;

    // Loopback devices only: mixes the next `frames` frames (interleaved stereo).
    std::vector<int16_t> Render(int frames);
    // Voices holding a source right now, and clips with a buffer on this device.
    size_t activeVoices() const;
    size_t bufferCount() const;
    static constexpr size_t kMaxVoices = 32;
    // Clips at least this long (the longer voices) are decoded behind the frame loop the first
    // time they play: the voice starts a little later, at the place it would have reached.
    static constexpr double kDecodeBehindSeconds = 5.0;
    // Clips at least this long (the tunes, a minute each; the longest voice is under ten seconds)
    // are streamed, never held whole: each voice has kStreamBuffers buffers of kStreamChunkSeconds
    // queued on its source, refilled in Update as they play, each decoded as a task. A loop wraps
    // inside a chunk, so its seam is sample-exact.
    static constexpr double kStreamSeconds = 20.0;
    static constexpr int kStreamBuffers = 4;
    static constexpr double kStreamChunkSeconds = 0.75;
    // Whether those decodes run behind the frame loop (the speakers) or at once, on the calling
    // thread (a loopback device, unless told otherwise here).
    void DecodeBehind(bool on);
    // Streamed voices now (each holds a decoder).
    size_t streamCount() const;
    // Once nothing has played for this long, the device sleeps: its mixer stops
    // (ALC_SOFT_pause_device; without it, the device never sleeps) until a source starts,
    // which wakes it before it plays. Not at once: the last sound's tail is still on its way
    // to the speakers, and taps come in runs.
    static constexpr double kSleepAfterSeconds = 1.0;
    void SleepWhenSilentFor(double seconds);
    // Whether the device sleeps now (a loopback device asleep renders silence, mixing nothing).
    bool asleep() const;

private:
    struct Impl;
    explicit OpenALDevice(std::unique_ptr<Impl> impl);
    // Plays the clip now, as `voice` (0: a new voice id).
    uint32_t Start(const AudioClip& clip, double offsetSeconds, float volume, float pitch, bool loop, uint32_t voice);
    std::unique_ptr<Impl> impl_;
};

}  // namespace zentik
