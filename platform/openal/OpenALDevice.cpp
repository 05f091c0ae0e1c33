// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/openal/OpenALDevice.hpp"

#include <AL/al.h>
#include <AL/alc.h>
// OpenAL Soft's extensions: the loopback device. The browser's OpenAL (Emscripten's, on Web Audio)
// has none, and no loopback device is offered there.
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#define ZENTIK_OPENAL_LOOPBACK 1
#else
#define ZENTIK_OPENAL_LOOPBACK 0
#endif

#include <fcntl.h>
#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <unordered_map>

#include "platform/audio/ClipDecoder.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Tasks.hpp"

namespace zentik {

namespace {
// Points stderr at /dev/null for its lifetime (the library's own output only: our log lines
// come after). When /dev/null cannot be opened, nothing changes.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ >= 0) {
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};
}  // namespace

namespace {
// What a streamed voice reads, shared with the decode in flight (at most one a voice). The frame
// loop touches it only while no decode is in flight, or `stopped`.
struct Feed {
    std::shared_ptr<const AudioClip> clip;  // held: the game may drop the clip meanwhile
    std::unique_ptr<ClipStream> reader;     // opened by the first decode; gone at the end
    int64_t startFrame = 0;
    bool loop = false;
    bool opened = false;
    bool ended = false;  // the reader has given its last frame (never, looping)
    std::atomic<bool> stopped{false};
    std::vector<int16_t> chunk;  // the last decode's frames, the same buffer every time
    int64_t frames = 0;
};

float SafePitch(float p) { return std::clamp(std::isfinite(p) ? p : 1.0f, 0.001f, 255.0f); }
float SafeGain(float v) { return std::isfinite(v) ? std::max(0.0f, v) : 0.0f; }

int OutChannels(int channels) { return channels == 2 ? 2 : 1; }

// A chunk of up to `want` frames into feed.chunk. A loop reads on from the start within the same
// chunk, so the seam has no gap; more than two channels fold into one (OpenAL takes mono or stereo).
void Fill(Feed& f, int64_t want) {
    f.frames = 0;
    if (f.stopped.load(std::memory_order_acquire)) {
        f.reader.reset();
        f.ended = true;
        return;
    }
    if (!f.opened) {
        f.opened = true;
        f.reader = f.clip->OpenStream();
        if (f.reader && f.startFrame > 0 && !f.reader->Seek(f.startFrame)) f.reader.reset();
    }
    if (!f.reader) {
        f.ended = true;
        return;
    }
    const auto channels = static_cast<int64_t>(f.clip->channels());
    f.chunk.resize(static_cast<size_t>(want * channels));  // once: every chunk is this size
    bool wrapped = false;
    while (f.frames < want) {
        const int64_t n = f.reader->Read(f.chunk.data() + f.frames * channels, want - f.frames);
        if (n > 0) {
            f.frames += n;
            wrapped = false;
        } else if (f.loop && !wrapped && f.reader->Seek(0)) {
            wrapped = true;  // a second empty read after this one: nothing there at all
        } else {
            f.ended = true;
            break;
        }
    }
    if (channels > 2)
        for (int64_t i = 0; i < f.frames; ++i) {
            int sum = 0;
            for (int64_t c = 0; c < channels; ++c) sum += f.chunk[static_cast<size_t>(i * channels + c)];
            f.chunk[static_cast<size_t>(i)] = static_cast<int16_t>(sum / channels);
        }
    if (f.ended) f.reader.reset();  // its decoder goes as soon as it is done
}
}  // namespace

struct OpenALDevice::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
#if ZENTIK_OPENAL_LOOPBACK
    LPALCRENDERSAMPLESSOFT render = nullptr;  // loopback devices only
#else
    void (*render)(ALCdevice*, void*, ALCsizei) = nullptr;
#endif
#if ZENTIK_OPENAL_LOOPBACK
    LPALCDEVICEPAUSESOFT pauseDevice = nullptr;  // ALC_SOFT_pause_device, on the speakers
    LPALCDEVICERESUMESOFT resumeDevice = nullptr;
#else
    void (*pauseDevice)(ALCdevice*) = nullptr;
    void (*resumeDevice)(ALCdevice*) = nullptr;
#endif
    // The device sleeps (its mixer stopped) once nothing has played for `sleepAfter` seconds,
    // and wakes before any source starts. A loopback device asleep renders silence without
    // mixing, as a paused device's mixer would not run.
    bool canSleep = false, asleep = false;
    double sleepAfter = kSleepAfterSeconds;
    bool silent = false;  // nothing played at the last Update
    std::chrono::steady_clock::time_point silentSince;
    bool behind = false;                              // long clips decoded as tasks, behind the frame loop
    std::shared_ptr<Tasks> tasks = Tasks::Current();  // the service they go to

    // clip.deviceBuffer is an index + 1 into this table. The entry remembers which clip it
    // was made for, so a slot written by another (earlier) device is never taken for ours.
    struct Buffer {
        const AudioClip* clip;
        ALuint name;
    };
    std::vector<Buffer> buffers;

    std::unordered_map<uint32_t, ALuint> voices;  // voice id → the source playing it

    // A long clip heard for the first time is decoded as a task (Tasks.hpp; a tune takes a
    // good part of a second), so the first frame does not wait for the music. Its voice waits
    // here meanwhile, its clock running, and starts in Update at the place the game's model
    // has reached by then. Loopback devices decode at once (they mix on request), unless told.
    using Clock = std::chrono::steady_clock;
    struct Pending {
        std::shared_ptr<const AudioClip> clip;  // held: the game may drop the clip meanwhile
        double offset;                          // seconds into the clip when its clock last started
        float volume, pitch;
        bool loop, paused = false;
        Clock::time_point since;  // when its clock last started
    };
    std::unordered_map<uint32_t, Pending> pending;
    // By clip; each job holds a share of its clip, so a clip the game lets go of while it is
    // being decoded lives until its job is over (and its address is not reused meanwhile).
    struct Decoding {
        std::shared_ptr<const AudioClip> clip;
        Task<void> done;
    };
    std::unordered_map<const AudioClip*, Decoding> decoding;
    // A streamed voice: its source, its buffers, and the chunk being decoded.
    struct Streamed {
        std::shared_ptr<Feed> feed;
        Task<void> job;
        ALuint source = 0;
        std::vector<ALuint> buffers, spare;  // all of them; those not queued
        float pitch = 1;
        bool paused = false, first = true;
        double late = 0;          // seconds of the clip the game's model has gone on since Play
        Clock::time_point since;  // when that clock last started
    };
    std::unordered_map<uint32_t, Streamed> streams;
    std::vector<Task<void>> draining;  // decodes of stopped streams, still holding their feed
    std::vector<ALuint> idle;          // sources made and free for reuse
    size_t sourcesMade = 0;
    uint32_t nextVoice = 1;
    bool warnedFull = false;

    ~Impl() {
        for (auto& [clip, job] : decoding) job.done.wait();  // the decoder writes into the clip
        for (auto& [id, st] : streams) {
            st.feed->stopped = true;
            st.job.wait();
        }
        for (auto& job : draining) job.wait();
        if (context) {
            MakeCurrent();
            for (auto& [id, st] : streams) {
                alSourceStop(st.source);
                alSourcei(st.source, AL_BUFFER, 0);
                idle.push_back(st.source);
                alDeleteBuffers(static_cast<ALsizei>(st.buffers.size()), st.buffers.data());
            }
            streams.clear();
            for (auto& [id, source] : voices) {
                alSourceStop(source);
                alSourcei(source, AL_BUFFER, 0);
                idle.push_back(source);
            }
            voices.clear();
            if (!idle.empty()) alDeleteSources(static_cast<ALsizei>(idle.size()), idle.data());
            for (auto& b : buffers) alDeleteBuffers(1, &b.name);
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }

    // The OpenAL context is process-wide state; a second device (a test's loopback beside the
    // speakers) must not draw into the other's sources.
    void MakeCurrent() const {
        if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    }

    ALuint BufferFor(const AudioClip& clip) {
        if (clip.deviceBuffer > 0 && clip.deviceBuffer <= buffers.size() &&
            buffers[clip.deviceBuffer - 1].clip == &clip)
            return buffers[clip.deviceBuffer - 1].name;
        const std::vector<int16_t>& samples = clip.samples();
        const int channels = clip.channels();
        if (samples.empty() || channels <= 0 || clip.sampleRate() <= 0) return 0;
        ALenum format = channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        const std::vector<int16_t>* data = &samples;
        std::vector<int16_t> mono;
        if (channels > 2) {  // OpenAL takes mono or stereo: fold the rest into one channel
            const size_t frames = samples.size() / static_cast<size_t>(channels);
            mono.resize(frames);
            for (size_t f = 0; f < frames; ++f) {
                int sum = 0;
                for (int c = 0; c < channels; ++c)
                    sum += samples[f * static_cast<size_t>(channels) + static_cast<size_t>(c)];
                mono[f] = static_cast<int16_t>(sum / channels);
            }
            data = &mono;
            format = AL_FORMAT_MONO16;
        }
        MakeCurrent();
        alGetError();
        ALuint name = 0;
        alGenBuffers(1, &name);
        alBufferData(name, format, data->data(), static_cast<ALsizei>(data->size() * sizeof(int16_t)),
                     clip.sampleRate());
        if (const ALenum err = alGetError(); err != AL_NO_ERROR) {
            if (name) alDeleteBuffers(1, &name);
            LogWarning("sound device cannot take the clip " + clip.name() + " (OpenAL error " + std::to_string(err) +
                       ")");
            return 0;
        }
        buffers.push_back({&clip, name});
        clip.deviceBuffer = static_cast<uint32_t>(buffers.size());
        // OpenAL keeps its own copy of the samples: ours would only double the memory.
        clip.ReleaseSamples();
        return name;
    }

    // Every source starts through here: a sleeping device wakes first, so the start is mixed
    // from its first sample.
    void Play(ALuint source) {
        Wake();
        alSourcePlay(source);
    }
    void Wake() {
        silent = false;
        if (!asleep) return;
        asleep = false;
        if (resumeDevice) resumeDevice(device);
    }
    // At the end of Update: whether anything plays, and if nothing has for a while, sleep.
    void SleepWhenSilent(bool playing) {
        if (playing || !canSleep) {
            silent = false;
            return;
        }
        const auto now = Clock::now();
        if (!silent) {
            silent = true;
            silentSince = now;
        }
        if (asleep || Seconds(now - silentSince) < sleepAfter) return;
        asleep = true;
        if (pauseDevice) pauseDevice(device);
    }

    ALuint TakeSource() {
        if (!idle.empty()) {
            const ALuint s = idle.back();
            idle.pop_back();
            return s;
        }
        if (sourcesMade >= kMaxVoices) {
            if (!warnedFull)
                LogWarning("sound device: all " + std::to_string(kMaxVoices) + " voices busy; a sound is skipped");
            warnedFull = true;
            return 0;
        }
        alGetError();
        ALuint s = 0;
        alGenSources(1, &s);
        if (alGetError() != AL_NO_ERROR) return 0;
        ++sourcesMade;
        // Flat, screen-space sound: no position, no distance attenuation.
        alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(s, AL_POSITION, 0, 0, 0);
        alSourcef(s, AL_ROLLOFF_FACTOR, 0);
#if ZENTIK_OPENAL_LOOPBACK
        // A stereo clip's channels go to the speakers as they are, not through OpenAL's virtual
        // speakers and their filters: as it was mixed, and for less of the mixer's time.
        if (alIsExtensionPresent("AL_SOFT_direct_channels")) alSourcei(s, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
#endif
        return s;
    }

    void Release(std::unordered_map<uint32_t, ALuint>::iterator it) {
        const ALuint s = it->second;
        alSourceStop(s);
        alSourcei(s, AL_BUFFER, 0);  // a buffer still attached could not be deleted later
        idle.push_back(s);
        voices.erase(it);
    }

    uint32_t NewVoice() {
        const uint32_t id = nextVoice++;
        if (nextVoice == 0) nextVoice = 1;  // 0 means "could not play"
        return id;
    }

    // Whether the clip must first be decoded behind the frame loop: long, not yet on this
    // device and not yet decoded. Starts that decoding once; gives the clip's share (nullptr:
    // decode it now, on this thread).
    std::shared_ptr<const AudioClip> DecodeBehind(const AudioClip& clip) {
        if (!behind || clip.length() < kDecodeBehindSeconds) return nullptr;
        if (clip.deviceBuffer > 0 && clip.deviceBuffer <= buffers.size() &&
            buffers[clip.deviceBuffer - 1].clip == &clip)
            return nullptr;
        auto it = decoding.find(&clip);
        if (it == decoding.end()) {
            std::shared_ptr<const AudioClip> owned = clip.weak_from_this().lock();
            if (!owned) return nullptr;  // not a shared clip: nobody could keep it for the job
            Task<void> done = tasks->Run([owned] { (void)owned->samples(); });
            it = decoding.emplace(&clip, Decoding{std::move(owned), std::move(done)}).first;
        }
        if (it->second.done.ready()) return nullptr;
        return it->second.clip;
    }

    static double Elapsed(const Pending& p) {
        if (p.paused) return 0;
        return std::chrono::duration<double>(Clock::now() - p.since).count() * p.pitch;
    }

    ALuint Find(uint32_t voice) const {
        if (auto it = voices.find(voice); it != voices.end()) return it->second;
        if (auto it = streams.find(voice); it != streams.end()) return it->second.source;
        return 0;
    }

    static int64_t ChunkFrames(const AudioClip& clip) {
        return std::max<int64_t>(1, std::lround(kStreamChunkSeconds * clip.sampleRate()));
    }

    // Takes back the buffers the source has played, uploads a decoded chunk, starts the next
    // decode while a buffer is free, and (re)starts the source when it has something queued.
    // Whether the stream has played to its end.
    bool Refill(Streamed& st) {
        Feed& feed = *st.feed;
        const AudioClip& clip = *feed.clip;
        ALint played = 0;
        alGetSourcei(st.source, AL_BUFFERS_PROCESSED, &played);
        for (; played > 0; --played) {
            ALuint b = 0;
            alSourceUnqueueBuffers(st.source, 1, &b);
            st.spare.push_back(b);
        }
        for (;;) {
            if (st.job.valid()) {
                if (!behind) st.job.wait();
                if (!st.job.ready()) break;
                try {
                    st.job.get();
                } catch (const std::exception& e) {
                    LogWarning("sound device cannot stream the clip " + clip.name() + ": " + e.what());
                    feed.ended = true;
                    feed.frames = 0;
                }
                Upload(st);
            }
            if (feed.ended || st.spare.empty()) break;
            st.job = tasks->Run([f = st.feed, want = ChunkFrames(clip)] { Fill(*f, want); });
            if (behind) break;
        }
        ALint queued = 0, state = 0;
        alGetSourcei(st.source, AL_BUFFERS_QUEUED, &queued);
        alGetSourcei(st.source, AL_SOURCE_STATE, &state);
        // At the start, and after running dry (a frame loop held up longer than the queue lasts).
        if (!st.paused && queued > 0 && state != AL_PLAYING) Play(st.source);
        return !st.job.valid() && feed.ended && queued == 0;  // (`ended` is the decode's while it runs)
    }

    void Upload(Streamed& st) {
        Feed& feed = *st.feed;
        const AudioClip& clip = *feed.clip;
        int64_t from = 0;
        if (st.first) {
            // The voice starts where the game's model is by now, not where it was at Play.
            st.first = false;
            const double late = st.late + (st.paused ? 0 : Seconds(Clock::now() - st.since) * st.pitch);
            if (behind) from = std::clamp<int64_t>(std::llround(late * clip.sampleRate()), 0, feed.frames);
        }
        if (feed.frames <= from || st.spare.empty()) return;
        const int out = OutChannels(clip.channels());
        const ALuint b = st.spare.back();
        alBufferData(b, out == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, feed.chunk.data() + from * out,
                     static_cast<ALsizei>(static_cast<size_t>((feed.frames - from) * out) * sizeof(int16_t)),
                     clip.sampleRate());
        st.spare.pop_back();
        alSourceQueueBuffers(st.source, 1, &b);
    }

    static double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

    // A streamed voice ends: its source goes back to the pool, its buffers are deleted, and a
    // decode still in flight lets its feed (and the clip's decoder) go as soon as it is over.
    void Drop(std::unordered_map<uint32_t, Streamed>::iterator it) {
        Streamed& st = it->second;
        st.feed->stopped = true;
        alSourceStop(st.source);
        alSourcei(st.source, AL_BUFFER, 0);
        idle.push_back(st.source);
        alDeleteBuffers(static_cast<ALsizei>(st.buffers.size()), st.buffers.data());
        if (st.job.valid() && !st.job.ready()) draining.push_back(std::move(st.job));
        streams.erase(it);
    }

    uint32_t Stream(const AudioClip& clip, double offsetSeconds, float volume, float pitch, bool loop) {
        std::shared_ptr<const AudioClip> owned = clip.weak_from_this().lock();
        if (!owned || clip.sampleRate() <= 0 || clip.channels() <= 0) return 0;
        const double length = clip.length();
        double offset = std::isfinite(offsetSeconds) ? std::max(0.0, offsetSeconds) : 0.0;
        if (loop) offset = std::fmod(offset, length);
        if (offset >= length) return 0;
        MakeCurrent();
        const ALuint source = TakeSource();
        if (!source) return 0;
        Streamed st;
        st.buffers.resize(kStreamBuffers);
        alGetError();
        alGenBuffers(kStreamBuffers, st.buffers.data());
        if (alGetError() != AL_NO_ERROR) {
            idle.push_back(source);
            LogWarning("sound device has no buffers for the clip " + clip.name());
            return 0;
        }
        st.spare = st.buffers;
        st.source = source;
        st.pitch = SafePitch(pitch);
        st.since = Clock::now();
        st.feed = std::make_shared<Feed>();
        st.feed->clip = std::move(owned);
        st.feed->loop = loop;
        st.feed->startFrame = std::llround(offset * clip.sampleRate());
        alSourcei(source, AL_LOOPING, AL_FALSE);  // the feed loops, not the source
        alSourcef(source, AL_GAIN, SafeGain(volume));
        alSourcef(source, AL_PITCH, st.pitch);
        const uint32_t id = NewVoice();
        auto it = streams.emplace(id, std::move(st)).first;
        Refill(it->second);  // the first decode starts (and, decoding at once, plays)
        return id;
    }
};

OpenALDevice::OpenALDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
OpenALDevice::~OpenALDevice() = default;

std::unique_ptr<OpenALDevice> OpenALDevice::OpenDefault() {
    auto impl = std::make_unique<Impl>();
    {
        // Looking for a device, the sound libraries below OpenAL (ALSA above all) write a page
        // of complaints to stderr on a machine without one; the one line below says it all.
        QuietStderr quiet;
        impl->device = alcOpenDevice(nullptr);
        if (impl->device) impl->context = alcCreateContext(impl->device, nullptr);
    }
    if (!impl->device || !impl->context) {
        if (impl->device) alcCloseDevice(impl->device);
        impl->device = nullptr;
        LogInfo("no sound device: playing silently");
        return nullptr;
    }
    alcMakeContextCurrent(impl->context);
    impl->behind = true;
#if ZENTIK_OPENAL_LOOPBACK
    if (alcIsExtensionPresent(impl->device, "ALC_SOFT_pause_device")) {
        impl->pauseDevice =
            reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(impl->device, "alcDevicePauseSOFT"));
        impl->resumeDevice =
            reinterpret_cast<LPALCDEVICERESUMESOFT>(alcGetProcAddress(impl->device, "alcDeviceResumeSOFT"));
        impl->canSleep = impl->pauseDevice && impl->resumeDevice;
    }
#endif
    return std::unique_ptr<OpenALDevice>(new OpenALDevice(std::move(impl)));
}

void OpenALDevice::DecodeBehind(bool on) { impl_->behind = on; }

std::unique_ptr<OpenALDevice> OpenALDevice::OpenLoopback(int sampleRate) {
#if !ZENTIK_OPENAL_LOOPBACK
    (void)sampleRate;
    LogWarning("OpenAL has no loopback device (ALC_SOFT_loopback)");
    return nullptr;
#else
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        LogWarning("OpenAL has no loopback device (ALC_SOFT_loopback)");
        return nullptr;
    }
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !supported || !render) {
        LogWarning("OpenAL's loopback functions are missing");
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->render = render;
    impl->device = open(nullptr);
    if (!impl->device) {
        LogWarning("OpenAL cannot open a loopback device");
        return nullptr;
    }
    if (!supported(impl->device, sampleRate, ALC_STEREO_SOFT, ALC_SHORT_SOFT)) {
        LogWarning("OpenAL loopback cannot render 16-bit stereo at " + std::to_string(sampleRate) + " Hz");
        return nullptr;
    }
    const ALCint attrs[] = {
        ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT, ALC_FREQUENCY, sampleRate, 0};
    impl->context = alcCreateContext(impl->device, attrs);
    if (!impl->context) {
        LogWarning("OpenAL cannot make a loopback context");
        return nullptr;
    }
    alcMakeContextCurrent(impl->context);
    impl->canSleep = true;  // by rendering silence (Render)
    return std::unique_ptr<OpenALDevice>(new OpenALDevice(std::move(impl)));
#endif
}

uint32_t OpenALDevice::Play(const AudioClip& clip, double offsetSeconds, float volume, float pitch, bool loop) {
    Impl& d = *impl_;
    if (clip.length() >= kStreamSeconds) return d.Stream(clip, offsetSeconds, volume, pitch, loop);
    if (std::shared_ptr<const AudioClip> owned = d.DecodeBehind(clip)) {
        const uint32_t id = d.NewVoice();
        d.pending[id] = {std::move(owned),
                         std::isfinite(offsetSeconds) ? std::max(0.0, offsetSeconds) : 0.0,
                         volume,
                         SafePitch(pitch),
                         loop,
                         false,
                         Impl::Clock::now()};
        return id;
    }
    return Start(clip, offsetSeconds, volume, pitch, loop, 0);
}

uint32_t OpenALDevice::Start(const AudioClip& clip, double offsetSeconds, float volume, float pitch, bool loop,
                             uint32_t voice) {
    Impl& d = *impl_;
    d.MakeCurrent();
    const ALuint buffer = d.BufferFor(clip);
    if (!buffer) return 0;
    const double length = clip.length();
    double offset = std::isfinite(offsetSeconds) ? std::max(0.0, offsetSeconds) : 0.0;
    if (loop && length > 0) offset = std::fmod(offset, length);
    if (offset >= length) return 0;  // nothing left of a one-shot to render
    const ALuint source = d.TakeSource();
    if (!source) return 0;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(source, AL_GAIN, SafeGain(volume));
    alSourcef(source, AL_PITCH, SafePitch(pitch));
    alSourcef(source, AL_SEC_OFFSET, static_cast<ALfloat>(offset));
    d.Play(source);
    const uint32_t id = voice ? voice : d.NewVoice();
    d.voices[id] = source;
    return id;
}

void OpenALDevice::Stop(uint32_t voice) {
    Impl& d = *impl_;
    if (d.pending.erase(voice)) return;
    if (auto st = d.streams.find(voice); st != d.streams.end()) {
        d.MakeCurrent();
        d.Drop(st);
        return;
    }
    auto it = d.voices.find(voice);
    if (it == d.voices.end()) return;  // already ran out and released in Update
    d.MakeCurrent();
    d.Release(it);
}

void OpenALDevice::Pause(uint32_t voice) {
    if (auto it = impl_->pending.find(voice); it != impl_->pending.end()) {
        it->second.offset += Impl::Elapsed(it->second);
        it->second.paused = true;
        return;
    }
    if (auto st = impl_->streams.find(voice); st != impl_->streams.end()) {
        if (st->second.paused) return;
        st->second.paused = true;
        st->second.late += Impl::Seconds(Impl::Clock::now() - st->second.since) * st->second.pitch;
    }
    if (const ALuint s = impl_->Find(voice)) {
        impl_->MakeCurrent();
        alSourcePause(s);
    }
}

void OpenALDevice::Resume(uint32_t voice) {
    if (auto it = impl_->pending.find(voice); it != impl_->pending.end()) {
        if (it->second.paused) it->second.since = Impl::Clock::now();
        it->second.paused = false;
        return;
    }
    if (auto st = impl_->streams.find(voice); st != impl_->streams.end()) {
        if (!st->second.paused) return;
        st->second.paused = false;
        st->second.since = Impl::Clock::now();
        impl_->MakeCurrent();
        ALint queued = 0;
        alGetSourcei(st->second.source, AL_BUFFERS_QUEUED, &queued);
        if (queued > 0) impl_->Play(st->second.source);
        return;
    }
    if (const ALuint s = impl_->Find(voice)) {
        impl_->MakeCurrent();
        ALint state = 0;
        alGetSourcei(s, AL_SOURCE_STATE, &state);
        if (state == AL_PAUSED) impl_->Play(s);
    }
}

void OpenALDevice::SetVolume(uint32_t voice, float volume) {
    if (auto it = impl_->pending.find(voice); it != impl_->pending.end()) {
        it->second.volume = volume;
        return;
    }
    if (const ALuint s = impl_->Find(voice)) {
        impl_->MakeCurrent();
        alSourcef(s, AL_GAIN, SafeGain(volume));
    }
}

void OpenALDevice::SetPitch(uint32_t voice, float pitch) {
    if (auto it = impl_->pending.find(voice); it != impl_->pending.end()) {
        it->second.offset += Impl::Elapsed(it->second);
        it->second.since = Impl::Clock::now();
        it->second.pitch = SafePitch(pitch);
        return;
    }
    if (auto st = impl_->streams.find(voice); st != impl_->streams.end()) {
        const auto now = Impl::Clock::now();
        if (!st->second.paused) st->second.late += Impl::Seconds(now - st->second.since) * st->second.pitch;
        st->second.since = now;
        st->second.pitch = SafePitch(pitch);
    }
    if (const ALuint s = impl_->Find(voice)) {
        impl_->MakeCurrent();
        alSourcef(s, AL_PITCH, SafePitch(pitch));
    }
}

void OpenALDevice::Update() {
    Impl& d = *impl_;
    // Voices whose clip has been decoded meanwhile start where they would be by now.
    for (auto it = d.pending.begin(); it != d.pending.end();) {
        Impl::Pending p = it->second;
        auto job = d.decoding.find(p.clip.get());
        if (job != d.decoding.end() && !job->second.done.ready()) {
            ++it;
            continue;
        }
        const uint32_t id = it->first;
        it = d.pending.erase(it);
        const uint32_t started = Start(*p.clip, p.offset + Impl::Elapsed(p), p.volume, p.pitch, p.loop, id);
        if (started && p.paused) alSourcePause(d.voices[started]);
    }
    bool decoded = false;
    for (auto job = d.decoding.begin(); job != d.decoding.end();) {
        const bool done = job->second.done.ready();
        decoded = decoded || done;
        job = done ? d.decoding.erase(job) : std::next(job);
    }
    // The decoder's working memory was taken from its thread's own heap, which keeps it when
    // freed (some 14 MB for a tune): it goes back to the system now.
#if defined(__GLIBC__)
    if (decoded) malloc_trim(0);
#else
    (void)decoded;
#endif
    std::erase_if(d.draining, [](const Task<void>& job) { return job.ready(); });
    if (d.voices.empty() && d.streams.empty()) {
        d.SleepWhenSilent(false);
        return;
    }
    d.MakeCurrent();
    bool playing = false;
    for (auto it = d.streams.begin(); it != d.streams.end();) {
        auto next = std::next(it);
        if (d.Refill(it->second))
            d.Drop(it);
        else
            playing = playing || !it->second.paused;
        it = next;
    }
    for (auto it = d.voices.begin(); it != d.voices.end();) {
        ALint state = 0;
        alGetSourcei(it->second, AL_SOURCE_STATE, &state);
        auto next = std::next(it);
        if (state == AL_STOPPED) d.Release(it);
        playing = playing || state == AL_PLAYING;
        it = next;
    }
    d.SleepWhenSilent(playing);
}

std::vector<int16_t> OpenALDevice::Render(int frames) {
    Impl& d = *impl_;
    std::vector<int16_t> out;
    if (!d.render || frames <= 0) return out;
    out.resize(static_cast<size_t>(frames) * 2);
    if (d.asleep) return out;  // silence, nothing mixed
    d.MakeCurrent();
    d.render(d.device, out.data(), frames);
    return out;
}

bool OpenALDevice::asleep() const { return impl_->asleep; }
void OpenALDevice::SleepWhenSilentFor(double seconds) { impl_->sleepAfter = std::max(0.0, seconds); }

size_t OpenALDevice::activeVoices() const {
    return impl_->voices.size() + impl_->pending.size() + impl_->streams.size();
}
size_t OpenALDevice::bufferCount() const { return impl_->buffers.size(); }
size_t OpenALDevice::streamCount() const { return impl_->streams.size(); }

}  // namespace zentik
