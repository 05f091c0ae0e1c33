// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The audio model on the simulated clock: when sounds start and end, what a device is told.
#include <gtest/gtest.h>

#include <limits>
#include <map>

#include "audio/AudioFixtures.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/services/Resources.hpp"
#include "support/TestWorld.hpp"

namespace zentik::testing {
namespace {

// Checks AudioSource and AudioClip by stepping a simulated world, so that starts and ends are
// measured in game time. The fixture writes short tones to a temporary folder, makes that folder
// the resource root and puts one source on an object. Tests then read the source itself, the
// traced sound events, or a RecordingDevice installed in the audio system, which shows which
// voices were opened, paused and released. Ends are compared within one frame, the step in which
// the tests watch the clock.
constexpr double kFrame = 1.0 / 60.0;

// A device that only remembers what it was told.
class RecordingDevice : public AudioDevice {
public:
    struct Voice {
        std::string clip;
        double offset;
        float volume, pitch;
        bool loop, paused = false;
    };
    std::map<uint32_t, Voice> open;  // voices playing or paused
    std::vector<std::string> calls;
    // Ids count up and are not reused, so a stale id cannot hit a later voice.
    uint32_t next = 1;

    uint32_t Play(const AudioClip& clip, double offset, float volume, float pitch, bool loop) override {
        calls.push_back("play " + clip.name());
        open[next] = {clip.name(), offset, volume, pitch, loop};
        return next++;
    }
    void Stop(uint32_t v) override {
        // The name is read before the entry goes. at() throws for a voice that is not open, so
        // releasing one twice does not pass unnoticed.
        calls.push_back("stop " + open.at(v).clip);
        open.erase(v);
    }
    void Pause(uint32_t v) override {
        calls.push_back("pause");
        open.at(v).paused = true;
    }
    void Resume(uint32_t v) override {
        calls.push_back("resume");
        open.at(v).paused = false;
    }
    void SetVolume(uint32_t v, float volume) override { open.at(v).volume = volume; }
    void SetPitch(uint32_t v, float pitch) override { open.at(v).pitch = pitch; }
};

// GoogleTest builds a new fixture for each test, so the clock, the folder and the source start
// fresh. Several tests rely on that and compare TimeWhenSilent() with a time counted from zero.
class AudioModel : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(WriteTone(sounds.file("one.wav"), 1.0));
        ASSERT_TRUE(WriteTone(sounds.file("half.wav"), 0.5));
        ASSERT_TRUE(WriteTone(sounds.file("short.wav"), 0.25));
        w->resources().SetRoots({sounds.path()});
        source = w->CreateObject("speaker").AddComponent<AudioSource>();
    }
    std::shared_ptr<AudioClip> Clip(const std::string& file) { return w->resources().LoadClip(file); }
    RecordingDevice& InstallDevice() {
        auto d = std::make_unique<RecordingDevice>();
        // Taken before the move, after which d is empty. The reference is good only while the
        // audio system keeps this device.
        RecordingDevice& ref = *d;
        w->audio().SetDevice(std::move(d));
        return ref;
    }
    // Steps frames until the source is silent; the game time at which it first was.
    double TimeWhenSilent(double limit = 30) {
        while (source->isPlaying() && w->time() < limit) w.Frame();
        // Reaching the limit returns too, so a sound that never ends fails the comparison instead
        // of hanging the test. The limit is a point on the game clock, not a duration from the
        // call.
        return w->time();
    }

    TempDir sounds;
    TestWorld w;
    // Not owned here: the component belongs to the speaker object in the world.
    AudioSource* source = nullptr;
};

TEST_F(AudioModel, AOneShotEndsAtItsLengthOverPitch) {
    struct Case {
        float pitch;
        double end;
    };
    for (const Case c : {Case{1.0f, 1.0}, Case{0.6f, 1.0 / 0.6}, Case{2.0f, 0.5}}) {
        SCOPED_TRACE(c.pitch);
        source->Stop();
        // The cases share one clock, so each end is measured from its own start.
        const double start = w->time();
        source->clip = Clip("one.wav");
        source->pitch = c.pitch;
        source->Play();
        EXPECT_TRUE(source->isPlaying());
        // The clip lasts 1 s, so pitch 0.6 should end it after about 1.667 s and pitch 2 after 0.5
        // s. The loop sees the end only between frames, hence the tolerance of one frame.
        EXPECT_NEAR(TimeWhenSilent() - start, c.end, kFrame + 1e-6);
        EXPECT_DOUBLE_EQ(source->time(), 0) << "a finished source is back at the start";
    }
}

TEST_F(AudioModel, PitchChangedMidwayKeepsThePositionAndStretchesTheRest) {
    source->clip = Clip("one.wav");
    source->Play();
    w.Advance(0.5);
    source->SetPitch(0.6f);
    EXPECT_NEAR(source->time(), 0.5, 1e-4) << "no jump at the change";
    // Half of the 1 s clip is left at the change and takes 0.5 / 0.6 = 0.833 s at the new pitch,
    // so silence comes at about 1.333 s.
    EXPECT_NEAR(TimeWhenSilent(), 0.5 + 0.5 / 0.6, kFrame + 1e-6);
}

// A delayed play counts as playing from the call on (code waiting for a voice to finish does
// not skip it), reports time 0 until it starts, and ends at delay + length.
TEST_F(AudioModel, ADelayedPlayIsPlayingDuringItsDelayAndEndsAtDelayPlusLength) {
    auto& device = InstallDevice();
    source->clip = Clip("half.wav");
    source->PlayDelayed(0.3f);
    EXPECT_TRUE(source->isPlaying());
    w.Advance(0.2);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_DOUBLE_EQ(source->time(), 0);
    EXPECT_TRUE(device.calls.empty()) << "nothing is rendered before the delay is over";
    EXPECT_TRUE(w.Events("sound").empty());
    w.Advance(0.15);
    ASSERT_EQ(w.Events("sound").size(), 1u);
    EXPECT_NEAR(w.Events("sound")[0]["t"].get<double>(), 0.3, kFrame + 1e-6);
    EXPECT_EQ(device.calls, std::vector<std::string>{"play half.wav"});
    EXPECT_NEAR(TimeWhenSilent(), 0.8, kFrame + 1e-6);
    EXPECT_TRUE(device.open.empty()) << "the finished voice is released from the device";
}

// A driver that sleeps while nothing moves wakes when a delayed clip starts and when it ends.
TEST_F(AudioModel, TheNextChangeIsTheDelayedStartThenTheEnd) {
    source->clip = Clip("half.wav");
    source->PlayDelayed(0.3f);
    EXPECT_NEAR(w->audio().NextChange(), 0.3, 1e-6);
    w.Advance(0.35);
    EXPECT_NEAR(w->audio().NextChange(), 0.8, 1e-6);
    // Now at 0.85 s, past the end at 0.8 s: nothing is pending, which is reported as infinity.
    w.Advance(0.5);
    EXPECT_EQ(w->audio().NextChange(), std::numeric_limits<double>::infinity());
    source->loop = true;
    source->Play();
    EXPECT_EQ(w->audio().NextChange(), std::numeric_limits<double>::infinity()) << "a loop never ends";
}

TEST_F(AudioModel, PauseHoldsThePositionAndUnPauseGoesOnFromThere) {
    auto& device = InstallDevice();
    source->clip = Clip("one.wav");
    source->Play();
    w.Advance(0.3);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    const double held = source->time();
    EXPECT_NEAR(held, 0.3, 1e-4);
    w.Advance(2.0);
    EXPECT_DOUBLE_EQ(source->time(), held);
    ASSERT_EQ(device.open.size(), 1u) << "a paused voice keeps its place on the device";
    EXPECT_TRUE(device.open.begin()->second.paused);

    const double resumed = w->time();
    source->SetPitch(2.0f);  // while paused: takes effect on resume
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FALSE(device.open.begin()->second.paused);
    EXPECT_FLOAT_EQ(device.open.begin()->second.pitch, 2.0f);
    // About 0.7 s of the clip is left, and pitch 2 plays it in 0.35 s.
    EXPECT_NEAR(TimeWhenSilent() - resumed, (1.0 - held) / 2.0, kFrame + 1e-6);
    // One play and one stop in the whole list: resuming goes on with the same voice and does not
    // open a second.
    EXPECT_EQ(device.calls, (std::vector<std::string>{"play one.wav", "pause", "resume", "stop one.wav"}));
}

TEST_F(AudioModel, AResumedSourceIsTracedAsASoundThatGoesOn) {
    source->clip = Clip("one.wav");
    source->Play();
    w.Advance(0.3);
    source->Pause();
    source->UnPause();
    // This local hides the fixture's folder of the same name.
    auto sounds = w.Events("sound");
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_FALSE(sounds[0].contains("resumed"));
    // The mark tells a continuation from a new start; likewise the stop event below carries
    // "paused", as the clip had not ended.
    EXPECT_EQ(sounds[1]["resumed"], true);
    EXPECT_EQ(sounds[1]["clip"], "one.wav");
    ASSERT_EQ(w.Events("sound-stop").size(), 1u);
    EXPECT_EQ(w.Events("sound-stop")[0]["paused"], true);
}

TEST_F(AudioModel, PauseDuringADelayedStartHoldsItAndStopCancelsIt) {
    auto& device = InstallDevice();
    source->clip = Clip("half.wav");
    source->PlayDelayed(0.7f);
    w.Advance(0.3);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    w.Advance(2.0);
    EXPECT_TRUE(device.calls.empty()) << "a held start does not start";
    EXPECT_TRUE(w.Events("sound").empty());
    const double resumed = w->time();
    source->UnPause();
    w.Advance(0.5);
    ASSERT_EQ(w.Events("sound").size(), 1u);
    // Of the 0.7 s delay 0.3 s had passed before the pause, so 0.4 s remains; the 2 s on hold do
    // not count.
    EXPECT_NEAR(w.Events("sound")[0]["t"].get<double>() - resumed, 0.4, kFrame + 1e-6) << "the rest of the delay";

    source->PlayDelayed(0.7f);
    w.Advance(0.3);
    source->Stop();
    w.Advance(1.0);
    // Still the one event from the first start: the second was stopped 0.3 s into its 0.7 s delay,
    // and the 1 s wait goes well past the moment it would have begun.
    EXPECT_EQ(w.Events("sound").size(), 1u) << "a stop during the delay cancels the start";
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioModel, StopClipLeavesTheOneShotsToEndOnTheirOwn) {
    source->clip = Clip("one.wav");
    source->loop = true;
    source->Play();
    source->PlayOneShot(Clip("half.wav"));
    w.Advance(0.1);
    source->StopClip();
    EXPECT_FALSE(source->clipPlaying());
    EXPECT_TRUE(source->isPlaying()) << "the one-shot sounds on";
    // Only the one-shot, begun at 0, decides this end. Had the loop gone on, the source would have
    // played up to the limit.
    EXPECT_NEAR(TimeWhenSilent(), 0.5, kFrame + 1e-6);
}

TEST_F(AudioModel, EveryPlayIsANewPlaybackAndAPauseIsNot) {
    source->clip = Clip("one.wav");
    // Read first, so that the test depends on the steps of the counter and not on its initial
    // value.
    const uint64_t first = source->playback();
    source->Play();
    EXPECT_EQ(source->playback(), first + 1);
    source->Pause();
    source->UnPause();
    source->Stop();
    EXPECT_EQ(source->playback(), first + 1);
    source->PlayDelayed(0.5f);
    // Counted at the call itself, not when the delay is over.
    EXPECT_EQ(source->playback(), first + 2);
}

TEST_F(AudioModel, ALoopNeverEndsAndItsTimeWrapsAround) {
    auto& device = InstallDevice();
    source->clip = Clip("short.wav");
    source->loop = true;
    source->Play();
    for (int i = 0; i < 40; ++i) {
        // Each step moves the phase on by one frame. The 0.25 s clip is 15 frames long, so 40
        // steps go round it more than twice.
        w.Advance(0.25 + kFrame);  // not a multiple of the length: sample many phases
        ASSERT_TRUE(source->isPlaying());
        ASSERT_GE(source->time(), 0);
        ASSERT_LT(source->time(), 0.25);
    }
    EXPECT_EQ(device.calls, std::vector<std::string>{"play short.wav"}) << "played once, never restarted";
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(device.open.empty());
}

TEST_F(AudioModel, OneShotsOverlapEachOtherAndLeaveTheMainClipAlone) {
    auto& device = InstallDevice();
    source->clip = Clip("short.wav");
    source->Play();
    source->PlayOneShot(Clip("one.wav"), 0.5f);
    w.Advance(0.2);
    source->PlayOneShot(Clip("one.wav"));
    EXPECT_EQ(device.open.size(), 3u) << "main clip and both one-shots sound together";
    EXPECT_EQ(w.Events("sound").size(), 3u);

    w.Advance(0.1);  // the main clip (0.25 s) is over, the one-shots go on
    EXPECT_EQ(device.open.size(), 2u);
    EXPECT_DOUBLE_EQ(source->time(), 0) << "one-shots do not move the main clip";
    w.Advance(0.75);  // the first one-shot ends at 1.0, the second at 1.2
    EXPECT_EQ(device.open.size(), 1u);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(TimeWhenSilent(), 1.2, kFrame + 1e-6);
    EXPECT_TRUE(device.open.empty());

    source->PlayOneShot(Clip("one.wav"));
    source->Stop();  // stops the one-shots too
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(device.open.empty());
}

TEST_F(AudioModel, ClipLengthsComeFromTheFileForWavAndOgg) {
    struct Case {
        const char* file;
        double seconds;
        int rate, channels;
        SoundFormat format;
    };
    for (const Case c :
         {Case{"mono.wav", 0.75, 22050, 1, SoundFormat::Wav}, Case{"stereo.wav", 1.5, 44100, 2, SoundFormat::Wav},
          Case{"voice.ogg", 1.25, 22050, 1, SoundFormat::Ogg}}) {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(WriteTone(sounds.file(c.file), c.seconds, c.rate, c.channels, c.format));
        auto clip = Clip(c.file);
        EXPECT_TRUE(clip->valid());
        EXPECT_NEAR(clip->length(), c.seconds, 1e-3);
        EXPECT_EQ(clip->channels(), c.channels);
        // The count covers all channels: 1.5 s at 44100 Hz in stereo makes 66150 * 2 = 132300
        // samples.
        EXPECT_EQ(clip->samples().size(),
                  static_cast<size_t>(std::lround(clip->length() * c.rate)) * static_cast<size_t>(c.channels));
    }
}

// Narration in small: play, wait out the length, then wait for silence. Step shows how far it got;
// the int it points to must outlive the routine, which writes to it after each wait.
Routine SayThenGoOn(AudioSource* source, std::shared_ptr<AudioClip> clip, int* step) {
    source->clip = clip;
    source->Play();
    *step = 1;
    co_await Wait{static_cast<float>(clip->length())};
    *step = 2;
    co_await WaitUntil{[source] { return !source->isPlaying(); }};
    *step = 3;
}

TEST_F(AudioModel, AMissingOrBrokenClipIsSilentWithLengthZeroAndNarrationMovesOn) {
    {
        // The inner scope closes the stream, so the bytes are in the file before the clip is
        // loaded.
        std::ofstream bad(sounds.file("broken.wav"));
        bad << "RIFF, but not really a sound file";
    }
    auto& device = InstallDevice();
    for (const std::string file : {"absent.wav", "broken.wav"}) {
        SCOPED_TRACE(file);
        // Cleared for each file, so that the single log entry expected below belongs to this one.
        w.trace.clear();
        auto clip = Clip(file);
        ASSERT_TRUE(clip);
        EXPECT_FALSE(clip->valid());
        EXPECT_DOUBLE_EQ(clip->length(), 0);
        EXPECT_TRUE(clip->samples().empty());
        Clip(file);  // asked for again: cached, no second complaint
        const auto logs = w.Events("log");
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_NE(logs[0]["text"].get<std::string>().find(file), std::string::npos) << logs[0]["text"];

        int step = 0;
        source->StartRoutine("say", SayThenGoOn(source, clip, &step));
        EXPECT_FALSE(source->isPlaying());
        w.Frame();
        // The wait is 0 s long and the source is already silent, so one frame is enough to pass
        // both waits.
        EXPECT_EQ(step, 3) << "a silent clip holds nothing up";
        EXPECT_TRUE(device.calls.empty()) << "nothing to render";
    }
}

}  // namespace
}  // namespace zentik::testing
