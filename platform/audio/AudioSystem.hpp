// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Sound. The model below, on the game clock, is the authority on what plays and when: a
// one-shot ends at length / pitch, a loop never ends, a paused source resumes where it
// stopped. A sound device (OpenAL in the real driver) only renders what the model says; with
// no device the game runs silent and times everything exactly the same.
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/RegistryMacros.hpp"

namespace zentik {

class World;

// The renderer of the model. Voice ids are the device's; 0 means "could not play".
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual uint32_t Play(const AudioClip& clip, double offsetSeconds, float volume, float pitch, bool loop) = 0;
    virtual void Stop(uint32_t voice) = 0;
    virtual void Pause(uint32_t voice) = 0;
    virtual void Resume(uint32_t voice) = 0;
    virtual void SetVolume(uint32_t voice, float volume) = 0;
    virtual void SetPitch(uint32_t voice, float pitch) = 0;
    virtual void Update() {}
};

class AudioSource : public Component {
    ZENTIK_COMPONENT(AudioSource, Component)
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = false;

    void Play();
    // The clip starts `seconds` of game time from now; the source counts as playing from this
    // call on (time() stays 0 until it starts), so code waiting for it to finish waits.
    void PlayDelayed(float seconds);
    // Overlapping, at volume × scale; does not touch the main clip.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
    // Stops the main clip and every one-shot; StopClip the main clip only, leaving one-shots to
    // end on their own (the rain stops, its thunder rolls on).
    void Stop();
    void StopClip();
    // The one-shots still sounding fade to silence over `seconds` and end then (a voice that
    // gives way to the next one without a hard cut); the main clip is left alone.
    void FadeOutOneShots(float seconds);
    // A source waiting for its delayed start holds the delay while paused; Stop cancels it.
    void Pause();
    void UnPause();
    bool isPlaying() const;
    // The main clip alone (playing, or waiting for its delayed start), one-shots aside.
    bool clipPlaying() const;
    bool isPaused() const { return state_ == State::Paused || state_ == State::Held; }
    // Counts the plays of the main clip (Play, PlayDelayed): whoever acts on "this playback"
    // later (a fade) can tell that the source has been played again since.
    uint64_t playback() const { return playback_; }
    // Seconds into the main clip.
    double time() const;
    void SetVolume(float v);
    void SetPitch(float p);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;
    // Held: paused while waiting for a delayed start; UnPause lets the rest of the delay run.
    enum class State { Stopped, Scheduled, Held, Playing, Paused };
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        double startedAt = 0;  // game time at which `offset` was playing
        double offset = 0;
        float pitch = 1;
        float volumeScale = 1;
        bool loop = false;
        uint32_t device = 0;
        double fadeFrom = -1;  // game time a fade-out began; -1: none
        double fadeUntil = std::numeric_limits<double>::infinity();
        bool ended(double now) const;
        double endsAt() const;  // infinity for a loop
    };
    void StartMain(double offset);
    void TraceStart(const Voice& v, bool resumed = false) const;
    void StopDevice(Voice& v);
    State state_ = State::Stopped;
    double scheduledAt_ = 0;
    double pausedOffset_ = 0;
    double heldDelay_ = 0;
    uint64_t playback_ = 0;
    Voice main_;
    std::vector<Voice> oneShots_;
};

class AudioSystem {
public:
    explicit AudioSystem(World& world);
    ~AudioSystem();
    void SetDevice(std::unique_ptr<AudioDevice> device);
    AudioDevice* device() const { return device_.get(); }
    // Frame stage: delayed plays start; finished voices are released from the device.
    void Step();
    // The next game time at which Step changes the model (a delayed play starts, a clip
    // ends), or infinity; code that polls isPlaying() sees the change then.
    double NextChange() const;

private:
    friend class AudioSource;
    World& world_;
    std::unique_ptr<AudioDevice> device_;
    std::vector<AudioSource*> sources_;
};

}  // namespace zentik
