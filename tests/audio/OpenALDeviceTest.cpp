// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The OpenAL device, heard through a loopback device: what it mixes is read back as samples.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>

#include "audio/AudioFixtures.hpp"
#include "platform/audio/ClipDecoder.hpp"
#include "platform/core/Tasks.hpp"
#include "platform/openal/OpenALDevice.hpp"
#include "platform/sndfile/SndfileDecoder.hpp"
#include "support/TestWorld.hpp"

namespace zentik::testing {
namespace {

constexpr int kRate = 44100;
// OpenAL Soft dithers its 16-bit output: silence reads as a sample or two of ±1.
constexpr int kSilence = 16;

class OpenALLoopback : public ::testing::Test {
protected:
    void SetUp() override {
        SetLogToStderr(false);
        device = OpenALDevice::OpenLoopback(kRate);
        ASSERT_TRUE(device) << "OpenAL Soft here has no loopback device";
        ASSERT_TRUE(WriteTone(dir.file("tone.wav"), 0.5));
        tone = AudioClip::Load(dir.file("tone.wav"), "tone");
    }
    void TearDown() override { SetLogToStderr(true); }
    // The loudest sample of the next `seconds` of mixed output.
    int Loudness(double seconds) { return Peak(device->Render(static_cast<int>(seconds * kRate))); }

    TempDir dir;
    std::unique_ptr<OpenALDevice> device;
    std::shared_ptr<AudioClip> tone;
};

TEST_F(OpenALLoopback, APlayedClipSoundsAndAStoppedOneIsSilentAndGivesItsSourceBack) {
    EXPECT_LE(Loudness(0.05), kSilence) << "silence before anything plays";
    const uint32_t voice = device->Play(*tone, 0, 1, 1, false);
    ASSERT_NE(voice, 0u);
    EXPECT_GT(Loudness(0.05), 3000);
    EXPECT_EQ(device->activeVoices(), 1u);
    device->Stop(voice);
    EXPECT_EQ(device->activeVoices(), 0u);
    Loudness(0.01);  // the mixer's short fade-out after a stop
    EXPECT_LE(Loudness(0.05), kSilence);
    device->Stop(voice);  // a second stop of the same voice is harmless
}

TEST_F(OpenALLoopback, PauseSilencesResumeGoesOnAndVolumeScales) {
    const uint32_t voice = device->Play(*tone, 0, 1, 1, true);
    const int full = Loudness(0.05);
    device->SetVolume(voice, 0.25f);
    Loudness(0.02);
    EXPECT_NEAR(Loudness(0.05), full / 4, full / 10);
    device->Pause(voice);
    Loudness(0.01);
    EXPECT_LE(Loudness(0.05), kSilence);
    EXPECT_EQ(device->activeVoices(), 1u) << "a paused voice keeps its source";
    device->Resume(voice);
    EXPECT_GT(Loudness(0.05), full / 8) << "back, at the quarter volume";
}

TEST_F(OpenALLoopback, AOneShotThatRunsOutIsReleasedAndALoopIsNot) {
    const uint32_t once = device->Play(*tone, 0.4, 1, 1, false);  // 0.1 s left
    const uint32_t looped = device->Play(*tone, 0.4, 1, 1, true);
    ASSERT_NE(once, 0u);
    ASSERT_NE(looped, 0u);
    Loudness(0.3);
    device->Update();
    EXPECT_EQ(device->activeVoices(), 1u);
    EXPECT_GT(Loudness(0.05), 3000) << "the loop still sounds";
    EXPECT_EQ(device->Play(*tone, 0.6, 1, 1, false), 0u) << "an offset past the end of a one-shot plays nothing";
}

TEST_F(OpenALLoopback, EachClipIsUploadedOnceAndEveryChannelLayoutPlays) {
    device->Stop(device->Play(*tone, 0, 1, 1, false));
    device->Stop(device->Play(*tone, 0, 1, 1, false));
    EXPECT_EQ(device->bufferCount(), 1u);
    for (int channels : {2, 4}) {
        SCOPED_TRACE(channels);
        const std::string file = dir.file("c" + std::to_string(channels) + ".wav");
        ASSERT_TRUE(WriteTone(file, 0.2, 48000, channels));
        auto clip = AudioClip::Load(file, "c");
        const uint32_t v = device->Play(*clip, 0, 1, 1, false);
        ASSERT_NE(v, 0u);
        EXPECT_GT(Loudness(0.05), 3000);
        device->Stop(v);
        Loudness(0.02);
    }
    auto silent = AudioClip::Silent("nothing");
    EXPECT_EQ(device->Play(*silent, 0, 1, 1, false), 0u);
}

// A decoder that counts what it decodes and the streams it has open, around the real one.
class CountingDecoder : public ClipDecoder {
public:
    explicit CountingDecoder(std::shared_ptr<ClipDecoder> real) : real_(std::move(real)) {}
    bool Probe(const std::string& file, ClipFormat& format, std::string& error) override {
        return real_->Probe(file, format, error);
    }
    std::vector<int16_t> Decode(const std::string& file) override {
        ++decoded;
        return real_->Decode(file);
    }
    std::unique_ptr<ClipStream> Open(const std::string& file, int channels) override {
        auto real = real_->Open(file, channels);
        if (!real) return nullptr;
        return std::make_unique<Counted>(std::move(real), open);
    }
    int decoded = 0;
    std::shared_ptr<std::atomic<int>> open = std::make_shared<std::atomic<int>>(0);

private:
    class Counted final : public ClipStream {
    public:
        Counted(std::unique_ptr<ClipStream> real, std::shared_ptr<std::atomic<int>> open)
            : real_(std::move(real)), open_(std::move(open)) {
            ++*open_;
        }
        ~Counted() override { --*open_; }
        int64_t Read(int16_t* out, int64_t frames) override { return real_->Read(out, frames); }
        bool Seek(int64_t frame) override { return real_->Seek(frame); }

    private:
        std::unique_ptr<ClipStream> real_;
        std::shared_ptr<std::atomic<int>> open_;
    };
    std::shared_ptr<ClipDecoder> real_;
};

// Once a clip is on the device, our copy of its samples is freed (OpenAL has its own); anyone who
// asks for them later gets them decoded again.
TEST_F(OpenALLoopback, AnUploadedClipKeepsNoSecondCopyOfItsSamples) {
    auto counting = std::make_shared<CountingDecoder>(MakeSndfileDecoder());
    AudioClip::SetDecoder(counting);
    auto clip = AudioClip::Load(dir.file("tone.wav"), "tone");
    device->Stop(device->Play(*clip, 0, 1, 1, false));
    device->Stop(device->Play(*clip, 0, 1, 1, false));
    EXPECT_EQ(counting->decoded, 1) << "decoded once, for the upload";
    EXPECT_EQ(clip->samples().size(), static_cast<size_t>(std::lround(clip->length() * clip->sampleRate())));
    EXPECT_EQ(counting->decoded, 2) << "freed after the upload, so decoded again";
    AudioClip::SetDecoder(MakeSndfileDecoder());
}

TEST_F(OpenALLoopback, TheSourcePoolHasALimitAndRefillsAsVoicesStop) {
    std::vector<uint32_t> voices;
    for (size_t i = 0; i < OpenALDevice::kMaxVoices; ++i) voices.push_back(device->Play(*tone, 0, 0.01f, 1, true));
    EXPECT_EQ(std::count(voices.begin(), voices.end(), 0u), 0);
    EXPECT_EQ(device->Play(*tone, 0, 1, 1, false), 0u) << "a full pool skips the sound";
    device->Stop(voices.front());
    EXPECT_NE(device->Play(*tone, 0, 1, 1, false), 0u);
}

// A tune (a clip long enough to stream) whose tone has a whole number of periods in it and in
// every whole second: heard from the same place in its period, any stretch of it sounds the same,
// the loop point included, unless the seam has a gap or a jump.
class OpenALStreaming : public OpenALLoopback {
protected:
    void SetUp() override {
        OpenALLoopback::SetUp();
        AudioClip::SetDecoder(counting);
        ASSERT_TRUE(WriteTone(dir.file("tune.wav"), kLength, kRate, 1, SoundFormat::Wav, 0.5, 441));
        tune = AudioClip::Load(dir.file("tune.wav"), "tune");
        ASSERT_GE(tune->length(), OpenALDevice::kStreamSeconds);
    }
    void TearDown() override {
        AudioClip::SetDecoder(MakeSndfileDecoder());
        OpenALLoopback::TearDown();
    }
    // The next `seconds` of output, the device updated every 50 ms as a frame loop would.
    std::vector<int16_t> Listen(double seconds) {
        std::vector<int16_t> out;
        for (int i = 0; i < static_cast<int>(std::lround(seconds / 0.05)); ++i) {
            const auto block = device->Render(kRate / 20);
            out.insert(out.end(), block.begin(), block.end());
            device->Update();
        }
        return out;
    }
    static constexpr double kLength = OpenALDevice::kStreamSeconds + 1;  // 441 Hz: 100 frames a period
    std::shared_ptr<CountingDecoder> counting = std::make_shared<CountingDecoder>(MakeSndfileDecoder());
    std::shared_ptr<AudioClip> tune;
};

TEST_F(OpenALStreaming, ALoopedTuneStreamsAndItsLoopPointIsSeamless) {
    const uint32_t middle = device->Play(*tune, kLength - 10.2, 1, 1, true);  // as far into a period
    ASSERT_NE(middle, 0u);
    EXPECT_EQ(device->streamCount(), 1u);
    const std::vector<int16_t> heard = Listen(0.4);
    device->Stop(middle);
    Listen(0.05);
    const uint32_t seam = device->Play(*tune, kLength - 0.2, 1, 1, true);  // wraps after 0.2 s
    ASSERT_NE(seam, 0u);
    const std::vector<int16_t> across = Listen(0.4);
    ASSERT_EQ(heard.size(), across.size());
    int worst = 0;
    for (size_t i = 0; i < heard.size(); ++i) worst = std::max(worst, std::abs(heard[i] - across[i]));
    EXPECT_LE(worst, kSilence) << "the loop point sounds like the middle of the tune";
    // On through more chunks than the queue holds: refilled as it plays, never a silent block.
    const std::vector<int16_t> on = Listen(OpenALDevice::kStreamBuffers * OpenALDevice::kStreamChunkSeconds + 1);
    int quietest = 1 << 16;
    for (size_t at = 0; at + kRate / 100 * 2 <= on.size(); at += kRate / 100 * 2)
        quietest = std::min(
            quietest, Peak({on.begin() + static_cast<long>(at), on.begin() + static_cast<long>(at + kRate / 100 * 2)}));
    EXPECT_GT(quietest, 3000) << "no 10 ms without the tune";
    EXPECT_EQ(counting->decoded, 0) << "never decoded whole";
    EXPECT_EQ(device->bufferCount(), 0u) << "and never uploaded whole";
    EXPECT_EQ(*counting->open, 1);
    device->Stop(seam);
    EXPECT_EQ(*counting->open, 0) << "a stopped stream closes its decoder";
    EXPECT_EQ(device->activeVoices(), 0u);
}

TEST_F(OpenALStreaming, AStreamedVoiceFadesPausesAndEndsOnItsOwn) {
    const uint32_t voice = device->Play(*tune, 1, 1, 1, false);
    const int full = Peak(Listen(0.1));
    ASSERT_GT(full, 3000);
    for (float volume : {0.5f, 0.25f, 0.0f}) {  // a fade, step by step
        device->SetVolume(voice, volume);
        Listen(0.05);
        EXPECT_NEAR(Peak(Listen(0.1)), full * volume, full / 10 + kSilence) << volume;
    }
    device->SetVolume(voice, 1);
    device->Pause(voice);
    Listen(0.05);
    EXPECT_LE(Peak(Listen(1)), kSilence);
    device->Resume(voice);
    Listen(0.05);
    EXPECT_GT(Peak(Listen(0.1)), 3000) << "resumed";
    device->Stop(voice);
    // A one-shot streamed to its end gives its source back.
    ASSERT_NE(device->Play(*tune, kLength - 1, 1, 1, false), 0u);
    Listen(1.2);
    EXPECT_EQ(device->activeVoices(), 0u);
    EXPECT_EQ(*counting->open, 0);
    EXPECT_EQ(device->Play(*tune, kLength + 1, 1, 1, false), 0u) << "past the end of a one-shot: nothing";
}

// Decoded behind the frame loop, by the inline service: the test says when each chunk decodes.
// Nothing playing, the device sleeps (its mixer stops); a clip played then, a short one held
// whole or a streamed tune, wakes it and is heard at once from its first sample: what an awake
// device mixes for it. A paused voice lets the device sleep and wakes it when resumed.
TEST_F(OpenALStreaming, ASleepingDeviceWakesForAClipAndPlaysItFromItsFirstSample) {
    device->SleepWhenSilentFor(0);
    device->Update();
    ASSERT_TRUE(device->asleep()) << "nothing plays: the mixer stops";
    const std::vector<int16_t> nothing = device->Render(kRate / 10);
    EXPECT_EQ(Peak(nothing), 0) << "asleep, nothing is mixed at all";
    for (AudioClip* clip : {tone.get(), tune.get()}) {
        SCOPED_TRACE(clip->name());
        ASSERT_TRUE(device->asleep());
        auto awake = OpenALDevice::OpenLoopback(kRate);
        ASSERT_TRUE(awake);
        ASSERT_NE(awake->Play(*clip, 0, 1, 1, false), 0u);
        const std::vector<int16_t> want = awake->Render(kRate / 20);
        const uint32_t voice = device->Play(*clip, 0, 1, 1, false);
        ASSERT_NE(voice, 0u);
        EXPECT_FALSE(device->asleep()) << "woken by the start";
        const std::vector<int16_t> got = device->Render(kRate / 20);
        ASSERT_EQ(got.size(), want.size());
        int worst = 0;
        for (size_t i = 0; i < got.size(); ++i) worst = std::max(worst, std::abs(got[i] - want[i]));
        EXPECT_LE(worst, kSilence) << "the same samples from the first on";
        EXPECT_GT(Peak(want), 3000);
        device->Update();
        EXPECT_FALSE(device->asleep()) << "awake while it plays";
        device->Stop(voice);
        Loudness(0.01);  // the mixer's short fade-out after a stop, which the speakers' sleep waits out
        device->Update();
        EXPECT_TRUE(device->asleep()) << "asleep once it is stopped";
    }
    const uint32_t loop = device->Play(*tone, 0, 1, 1, true);
    device->Pause(loop);
    device->Update();
    EXPECT_TRUE(device->asleep()) << "a paused voice plays nothing";
    device->Resume(loop);
    EXPECT_FALSE(device->asleep());
    EXPECT_GT(Loudness(0.05), 3000) << "and goes on when resumed";
}

class OpenALStreamingInline : public OpenALStreaming {
protected:
    std::shared_ptr<Tasks> tasks = MakeInlineTasks();
    ScopedTasks use{tasks};
};

TEST_F(OpenALStreamingInline, ATuneDroppedMidStreamLetsGoOfItsDecoderAndItsClip) {
    device->DecodeBehind(true);
    const uint32_t voice = device->Play(*tune, 0, 1, 1, true);
    ASSERT_NE(voice, 0u);
    EXPECT_LE(Peak(device->Render(kRate / 20)), kSilence) << "nothing to play before the first chunk";
    for (int i = 0; i < OpenALDevice::kStreamBuffers; ++i) {
        EXPECT_EQ(tasks->Pump(), 1u) << "one chunk decoding at a time";
        device->Update();
    }
    EXPECT_EQ(tasks->waiting(), 0u) << "every buffer queued: no decode until one has played";
    EXPECT_GT(Peak(Listen(OpenALDevice::kStreamChunkSeconds + 0.1)), 3000);
    EXPECT_EQ(tasks->waiting(), 1u) << "a buffer played: the next chunk decodes";
    // The game lets the tune go while that decode waits: the decode holds the clip, not the device.
    std::weak_ptr<AudioClip> gone = tune;
    tune.reset();
    device->Stop(voice);
    EXPECT_FALSE(gone.expired());
    EXPECT_EQ(tasks->Pump(), 1u);
    EXPECT_EQ(*counting->open, 0) << "the decoder closed";
    EXPECT_TRUE(gone.expired()) << "and the clip freed";
    device->Update();
    EXPECT_EQ(device->activeVoices(), 0u);
    EXPECT_EQ(tasks->waiting(), 0u);
}

// The long clip's decode is a task of the inline service, so the test says when it runs: no
// thread, no waiting on the machine.
class OpenALLoopbackInline : public OpenALLoopback {
protected:
    std::shared_ptr<Tasks> tasks = MakeInlineTasks();
    ScopedTasks use{tasks};  // made before SetUp opens the device
};

TEST_F(OpenALLoopbackInline, ALongClipIsDecodedBehindAndItsVoiceStartsWhereItWouldBe) {
    device->DecodeBehind(true);
    const double length = OpenALDevice::kDecodeBehindSeconds + 1;
    ASSERT_TRUE(WriteTone(dir.file("tune.wav"), length));
    ASSERT_TRUE(WriteTone(dir.file("other.wav"), length));
    auto tune = AudioClip::Load(dir.file("tune.wav"), "tune");
    auto other = AudioClip::Load(dir.file("other.wav"), "other");
    const uint32_t voice = device->Play(*tune, 0, 1, 1, false);
    const uint32_t dropped = device->Play(*other, 0, 1, 1, true);
    ASSERT_NE(voice, 0u);
    ASSERT_NE(dropped, 0u);
    EXPECT_EQ(device->activeVoices(), 2u) << "both voices are there while their clips decode";
    EXPECT_EQ(tasks->waiting(), 2u) << "one decode each, not yet begun";
    device->Stop(dropped);
    device->SetVolume(voice, 0.5f);
    // The game lets a clip go while it is being decoded: the job keeps it until it is done.
    std::weak_ptr<AudioClip> gone = other;
    other.reset();
    EXPECT_FALSE(gone.expired()) << "held by its decode";
    device->Update();
    EXPECT_EQ(device->bufferCount(), 0u) << "nothing is uploaded before its decode ends";
    EXPECT_FALSE(gone.expired());
    EXPECT_EQ(tasks->Pump(), 2u);
    EXPECT_EQ(tasks->threadsStarted(), 0u);
    device->Update();
    EXPECT_EQ(device->bufferCount(), 1u) << "the tune is uploaded";
    EXPECT_TRUE(gone.expired()) << "and the dropped clip freed once its decode is over";
    EXPECT_EQ(device->activeVoices(), 1u) << "the voice stopped while it waited never starts";
    EXPECT_GT(Loudness(0.05), 1000) << "the tune sounds, at the volume set meanwhile";
    EXPECT_LT(Loudness(0.05), 20000);
    device->Stop(voice);
    EXPECT_EQ(device->activeVoices(), 0u);
    // A clip already decoded plays at once; a short one never waits.
    EXPECT_NE(device->Play(*tune, 0, 1, 1, false), 0u);
    EXPECT_EQ(device->activeVoices(), 1u);
    EXPECT_GT(Loudness(0.05), 3000);
    EXPECT_EQ(tasks->waiting(), 0u);
}

// A device that goes while a decode has not begun waits for nothing: the decode runs as it
// goes, and the clip it held is freed.
TEST_F(OpenALLoopbackInline, ADeviceClosedBeforeItsDecodeRunsLeavesNothingBehind) {
    device->DecodeBehind(true);
    ASSERT_TRUE(WriteTone(dir.file("tune.wav"), OpenALDevice::kDecodeBehindSeconds + 1));
    auto tune = AudioClip::Load(dir.file("tune.wav"), "tune");
    ASSERT_NE(device->Play(*tune, 0, 1, 1, true), 0u);
    std::weak_ptr<AudioClip> gone = tune;
    tune.reset();
    device.reset();
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(tasks->Pump(), 0u) << "run when the device closed";
}

// The model drives the device: a source that ends on the game clock is stopped on the device.
TEST_F(OpenALLoopback, TheModelStartsAndEndsVoicesOnTheGameClock) {
    TestWorld w;
    OpenALDevice* raw = device.get();
    w->audio().SetDevice(std::move(device));
    auto* source = w->CreateObject("speaker").AddComponent<AudioSource>();
    source->clip = tone;
    source->PlayDelayed(0.1f);
    int loudestBefore = 0, loudestDuring = 0;
    for (int frame = 0; frame < 60; ++frame) {
        w.Frame();
        const int peak = Peak(raw->Render(kRate / 60));
        if (w->time() < 0.1 - 1e-6) loudestBefore = std::max(loudestBefore, peak);
        if (w->time() > 0.15 && w->time() < 0.55) loudestDuring = std::max(loudestDuring, peak);
    }
    EXPECT_LE(loudestBefore, kSilence);
    EXPECT_GT(loudestDuring, 3000);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(raw->activeVoices(), 0u);
}

// Opening the speakers needs a fresh process: OpenAL reads ALSOFT_DRIVERS at its first call.
class OpenALDefaultDevice : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
    // Exit code: 100 when a device opened, else the number of log lines written.
    [[noreturn]] static void OpenWithDrivers(const char* drivers) {
        setenv("ALSOFT_DRIVERS", drivers, 1);
        SetLogToStderr(false);
        int lines = 0;
        Trace::Capture([&](const nlohmann::ordered_json& l) { lines += l["ev"] == "log"; });
        auto d = OpenALDevice::OpenDefault();
        std::_Exit(d ? 100 : lines);
    }
};

TEST_F(OpenALDefaultDevice, NoOutputMeansNoDeviceAndOneLogLine) {
    EXPECT_EXIT(OpenWithDrivers("no-such-driver"), ::testing::ExitedWithCode(1), "");
}

TEST_F(OpenALDefaultDevice, TheNullDriverOpens) {
    EXPECT_EXIT(OpenWithDrivers("null"), ::testing::ExitedWithCode(100), "");
}

// The real device's mixer (on the null driver) stops while nothing plays and starts again for a
// clip. Exit code 0, else the step that failed.
TEST_F(OpenALDefaultDevice, TheMixerSleepsWhileNothingPlaysAndWakesForAClip) {
    TempDir dir;
    ASSERT_TRUE(WriteTone(dir.file("tone.wav"), 0.5));
    auto run = [&dir] {
        setenv("ALSOFT_DRIVERS", "null", 1);
        SetLogToStderr(false);
        auto d = OpenALDevice::OpenDefault();
        if (!d) std::_Exit(1);
        d->SleepWhenSilentFor(0);
        d->Update();
        if (!d->asleep()) std::_Exit(2);
        auto tone = AudioClip::Load(dir.file("tone.wav"), "tone");
        const uint32_t voice = d->Play(*tone, 0, 1, 1, true);
        if (!voice || d->asleep()) std::_Exit(3);
        d->Update();
        if (d->asleep()) std::_Exit(4);
        d->Stop(voice);
        d->Update();
        std::_Exit(d->asleep() ? 0 : 5);
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace zentik::testing
