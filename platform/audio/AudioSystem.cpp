// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/audio/AudioSystem.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Log.hpp"
#include "platform/core/Registry.hpp"
#include "platform/core/Trace.hpp"
#include "platform/core/World.hpp"
#include "platform/services/Resources.hpp"

namespace zentik {

// Keeps a game-time model of what sounds and mirrors it to an optional device. Awake adds a source
// to the system's list and OnDestroy takes it out. Between those, Play, PlayDelayed, Pause and the
// rest change the source's state and its main voice, while one-shots live in a separate list. Once
// per frame Step starts due plays, retires ended voices, pushes volumes and then updates the
// device. A voice's position and end are computed from its start time, offset and pitch, so
// nothing is accumulated frame by frame.
ZENTIK_REGISTER(AudioSource) {
    t.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .method("Play", &AudioSource::Play)
        .method("Stop", &AudioSource::Stop)
        .method("Pause", &AudioSource::Pause)
        .method("UnPause", &AudioSource::UnPause)
        .method("PlayDelayed", &AudioSource::PlayDelayed);
}

AudioSystem::AudioSystem(World& world) : world_(world) {}
AudioSystem::~AudioSystem() = default;

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) { device_ = std::move(device); }

bool AudioSource::Voice::ended(double now) const {
    if (!clip) return true;
    // The small tolerance absorbs rounding in the sum: an end computed as 0.30000000000000004
    // counts as reached at 0.3, not a frame later.
    return now + 1e-9 >= endsAt();
}

double AudioSource::Voice::endsAt() const {
    if (!clip) return std::numeric_limits<double>::infinity();
    if (loop) return fadeUntil;
    // A pitch of zero or less would divide by zero or put the end in the past, so a tiny one
    // stands in.
    const float p = pitch > 0 ? pitch : 0.0001f;
    // What is left of the clip is stretched by pitch: 3 s long, started at 10 with offset 1 and
    // pitch 2, it ends at 10 + 2 / 2 = 11. A fade can only bring that forward.
    return std::min(fadeUntil, startedAt + (clip->length() - offset) / p);
}

// Held and paused sources add nothing for their main clip, since time alone does not move them on;
// their one-shots still count.
double AudioSystem::NextChange() const {
    double next = std::numeric_limits<double>::infinity();
    for (const AudioSource* s : sources_) {
        if (s->state_ == AudioSource::State::Scheduled) next = std::min(next, s->scheduledAt_);
        if (s->state_ == AudioSource::State::Playing) next = std::min(next, s->main_.endsAt());
        for (const auto& v : s->oneShots_) next = std::min(next, v.endsAt());
    }
    return next;
}

void AudioSystem::Step() {
    const double now = world_.time();
    // A looping source that began on a clip still on its way (silent, so it never ends) starts
    // again from its beginning once the file is in: the music plays when it arrives.
    for (const auto& clip : world_.resources().TakeArrivedClips())
        for (AudioSource* s : sources_)
            if (s->state_ == AudioSource::State::Playing && s->main_.loop && s->main_.clip == clip) s->StartMain(0);
    for (size_t i = 0; i < sources_.size(); ++i) {
        AudioSource* s = sources_[i];
        // Starting comes before the end check, so a delayed clip shorter than a frame can start
        // and finish within one Step.
        if (s->state_ == AudioSource::State::Scheduled && now + 1e-9 >= s->scheduledAt_) {
            s->StartMain(0);
            // The model starts at the time asked for, not at this frame's time: a delayed
            // clip ends exactly at delay + length / pitch, whatever the frame rate.
            s->main_.startedAt = s->scheduledAt_;
        }
        if (s->state_ == AudioSource::State::Playing && s->main_.ended(now)) {
            s->StopDevice(s->main_);
            // A clip that runs out by itself emits no sound-stop trace; those come from Stop,
            // StopClip, Pause and fades.
            s->state_ = AudioSource::State::Stopped;
        }
        // Game code may set `volume` directly (music fades do): the device follows each frame.
        if (device_ && s->main_.device) device_->SetVolume(s->main_.device, s->volume);
        auto& shots = s->oneShots_;
        for (auto& v : shots) {
            if (v.ended(now)) {
                s->StopDevice(v);
            } else if (v.fadeFrom >= 0 && device_ && v.device) {
                // The share of the fade still to go: from 10 until 12, at 11.5 it is 0.5 / 2 =
                // 0.25 of the normal volume. The lower bound keeps the divisor above zero.
                const double left = (v.fadeUntil - now) / std::max(1e-6, v.fadeUntil - v.fadeFrom);
                device_->SetVolume(v.device,
                                   s->volume * v.volumeScale * static_cast<float>(std::clamp(left, 0.0, 1.0)));
            }
        }
        // Erasing waits until the loop has stopped the device voices, because the ids go with the
        // entries. Both passes use the same `now` and so agree on which have ended.
        std::erase_if(shots, [now](const AudioSource::Voice& v) { return v.ended(now); });
    }
    if (device_) device_->Update();
}

void AudioSource::Awake() { world().audio().sources_.push_back(this); }

void AudioSource::OnEnable() {
    // Tested on each enable, so switching the source off and on again restarts the clip.
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
    // Device voices are released while the source is still registered; the list holds raw
    // pointers, so the entry must go before the object does.
    Stop();
    auto& list = world().audio().sources_;
    std::erase(list, this);
}

void AudioSource::TraceStart(const Voice& v, bool resumed) const {
    if (!Trace::enabled()) return;
    nlohmann::ordered_json fields = {
        {"object", gameObject().path()},
        {"clip", v.clip ? v.clip->name() : ""},
        {"length", v.clip ? std::round(v.clip->length() * 1000.0) / 1000.0 : 0.0},
        {"pitch", std::round(static_cast<double>(v.pitch) * 1000.0) / 1000.0},
        {"volume", std::round(static_cast<double>(volume * v.volumeScale) * 1000.0) / 1000.0},
        {"loop", v.loop}};
    if (resumed) fields["resumed"] = true;
    Trace::Emit("sound", fields);
}

void AudioSource::StopDevice(Voice& v) {
    if (v.device)
        if (AudioDevice* d = world().audio().device()) d->Stop(v.device);
    // Cleared even when there is no device, so stopping a voice twice does nothing the second
    // time.
    v.device = 0;
}

// Copies the public fields into the main voice, so assigning `clip`, `pitch` or `loop` later
// leaves the running playback as it is. Without a device or a valid clip the voice id stays 0 and
// the model runs on regardless.
void AudioSource::StartMain(double offset) {
    StopDevice(main_);
    main_.clip = clip;
    main_.startedAt = world().time();
    main_.offset = offset;
    main_.pitch = pitch;
    main_.volumeScale = 1;
    main_.loop = loop;
    state_ = State::Playing;
    if (AudioDevice* d = world().audio().device(); d && clip && clip->valid())
        main_.device = d->Play(*clip, offset, volume, pitch, loop);
    if (offset == 0) TraceStart(main_);
}

void AudioSource::Play() {
    ++playback_;
    if (!clip) {
        state_ = State::Stopped;
        return;
    }
    StartMain(0);
}

void AudioSource::PlayDelayed(float seconds) {
    if (!clip) return;
    // Play does its own counting, so this returns before the increment below and one call counts
    // as one playback.
    if (seconds <= 0) {
        Play();
        return;
    }
    ++playback_;
    // A clip already running is cut now, not when the delay is over.
    StopDevice(main_);
    state_ = State::Scheduled;
    scheduledAt_ = world().time() + seconds;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) return;
    Voice v;
    v.clip = oneShot;
    v.startedAt = world().time();
    v.pitch = pitch;
    v.volumeScale = volumeScale;
    if (AudioDevice* d = world().audio().device(); d && oneShot->valid())
        v.device = d->Play(*oneShot, 0, volume * volumeScale, pitch, false);
    TraceStart(v);
    // A clip of length 0 has ended by now: it is traced but not kept.
    if (!v.ended(world().time())) oneShots_.push_back(std::move(v));
}

void AudioSource::Stop() {
    // Asked before anything is cleared, as the answer depends on the state and the one-shots. A
    // paused source with no one-shots answers false, so its stop is not traced a second time.
    const bool was = isPlaying();
    StopDevice(main_);
    for (auto& v : oneShots_) StopDevice(v);
    oneShots_.clear();
    state_ = State::Stopped;
    if (was && Trace::enabled())
        Trace::Emit("sound-stop", {{"object", gameObject().path()}, {"clip", main_.clip ? main_.clip->name() : ""}});
}

void AudioSource::FadeOutOneShots(float seconds) {
    const double now = world().time();
    for (auto& v : oneShots_) {
        // A voice already fading keeps its first deadline; calling again neither restarts nor
        // prolongs the fade.
        if (v.ended(now) || v.fadeFrom >= 0) continue;
        v.fadeFrom = now;
        // With 1 s of clip left and a 3 s fade, silence comes after 1 s. Negative seconds count as
        // 0, and the next Step removes the voice.
        v.fadeUntil = std::min(v.endsAt(), now + std::max(0.0f, seconds));
        if (Trace::enabled())
            Trace::Emit("sound-stop", {{"object", gameObject().path()},
                                       {"clip", v.clip->name()},
                                       {"fade", std::round(static_cast<double>(seconds) * 1000.0) / 1000.0}});
    }
}

void AudioSource::StopClip() {
    const bool was = clipPlaying();
    StopDevice(main_);
    state_ = State::Stopped;
    if (was && Trace::enabled())
        Trace::Emit("sound-stop", {{"object", gameObject().path()}, {"clip", main_.clip ? main_.clip->name() : ""}});
}

void AudioSource::Pause() {
    if (state_ == State::Scheduled) {
        // Not sounding yet: the delay is held, and what is left of it runs on after UnPause.
        heldDelay_ = std::max(0.0, scheduledAt_ - world().time());
        state_ = State::Held;
        return;
    }
    if (state_ != State::Playing || main_.ended(world().time())) return;
    // Must be read before the state changes: once paused, time() returns this very field.
    pausedOffset_ = time();
    if (main_.device)
        if (AudioDevice* d = world().audio().device()) d->Pause(main_.device);
    state_ = State::Paused;
    if (Trace::enabled())
        Trace::Emit(
            "sound-stop",
            {{"object", gameObject().path()}, {"clip", main_.clip ? main_.clip->name() : ""}, {"paused", true}});
}

void AudioSource::UnPause() {
    if (state_ == State::Held) {
        state_ = State::Scheduled;
        scheduledAt_ = world().time() + heldDelay_;
        return;
    }
    if (state_ != State::Paused) return;
    // The voice is anchored anew at the present, so the pause itself does not count: paused 4 s in
    // and resumed at 30, it is 5 s in at 31 with pitch 1.
    main_.startedAt = world().time();
    main_.offset = pausedOffset_;
    state_ = State::Playing;
    const bool pitchChanged = main_.pitch != pitch;  // SetPitch while paused only set the field
    main_.pitch = pitch;
    if (main_.device) {
        if (AudioDevice* d = world().audio().device()) {
            // The new pitch goes in before Resume, so nothing sounds at the old one.
            if (pitchChanged) d->SetPitch(main_.device, pitch);
            d->Resume(main_.device);
        }
    }
    TraceStart(main_, true);
}

bool AudioSource::isPlaying() const {
    const double now = world().time();
    if (state_ == State::Scheduled) return true;
    if (state_ == State::Playing && !main_.ended(now)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(), [now](const Voice& v) { return !v.ended(now); });
}

bool AudioSource::clipPlaying() const {
    return state_ == State::Scheduled || (state_ == State::Playing && !main_.ended(world().time()));
}

double AudioSource::time() const {
    if (state_ == State::Paused) return pausedOffset_;
    if (state_ != State::Playing || !main_.clip) return 0;
    // With offset 1, started at 10, pitch 1.5 and now 12, this gives 4. On a 3 s clip a loop wraps
    // that to 1 and a single play is capped at 3.
    double t = main_.offset + (world().time() - main_.startedAt) * main_.pitch;
    const double len = main_.clip->length();
    // Also keeps fmod from dividing by a zero length.
    if (len <= 0) return 0;
    if (main_.loop) return std::fmod(t, len);
    return std::min(t, len);
}

void AudioSource::SetVolume(float v) {
    volume = v;
    if (main_.device)
        if (AudioDevice* d = world().audio().device()) d->SetVolume(main_.device, v);
}

void AudioSource::SetPitch(float p) {
    if (state_ == State::Playing) {  // keep the position continuous across the change
        // The position is taken with the old pitch and start time, so it comes first. Two seconds
        // in at pitch 1, a change to 2 puts the clip at 4 s one second later; changing the pitch
        // alone would give 6.
        main_.offset = time();
        main_.startedAt = world().time();
        main_.pitch = p;
        if (main_.device)
            if (AudioDevice* d = world().audio().device()) d->SetPitch(main_.device, p);
    }
    pitch = p;
}

}  // namespace zentik
