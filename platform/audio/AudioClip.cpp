// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/audio/AudioClip.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "platform/audio/ClipDecoder.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/services/Resources.hpp"

namespace zentik {

namespace {
// Opens sound files through one decoder shared by all clips. Load only probes the format, so a
// clip knows its length early; samples() decodes on demand and OpenStream reads piece by piece.
// SetDecoder has to come before Load, because a clip loaded without a decoder keeps length 0,
// which both treat as nothing to decode. A lock guards the kept samples.
std::shared_ptr<ClipDecoder>& Decoder() {
    static std::shared_ptr<ClipDecoder> decoder;
    return decoder;
}

// A decoder that cannot stream: its whole decode, read out a piece at a time.
class WholeStream final : public ClipStream {
public:
    // `channels` must be above 0, as Read and Seek divide by it; Open checks that.
    WholeStream(std::vector<int16_t> samples, int channels)
        : samples_(std::move(samples)), channels_(static_cast<size_t>(channels)) {}
    // Counts in frames, one sample per channel. With 5 frames held and 3 read, asking for 4 gives
    // 2, then 0 at the end.
    int64_t Read(int16_t* out, int64_t frames) override {
        const size_t total = samples_.size() / channels_;
        const size_t n = std::min(total - std::min(total, at_), static_cast<size_t>(std::max<int64_t>(0, frames)));
        std::copy_n(samples_.data() + at_ * channels_, n * channels_, out);
        at_ += n;
        return static_cast<int64_t>(n);
    }
    // The very end is a valid place, where Read gives 0. A refused seek leaves the position alone.
    bool Seek(int64_t frame) override {
        if (frame < 0 || static_cast<size_t>(frame) > samples_.size() / channels_) return false;
        at_ = static_cast<size_t>(frame);
        return true;
    }

private:
    std::vector<int16_t> samples_;
    size_t channels_;
    size_t at_ = 0;
};
}  // namespace

std::unique_ptr<ClipStream> ClipDecoder::Open(const std::string& file, int channels) {
    std::vector<int16_t> samples = Decode(file);
    if (samples.empty() || channels <= 0) return nullptr;
    return std::make_unique<WholeStream>(std::move(samples), channels);
}

void AudioClip::SetDecoder(std::shared_ptr<ClipDecoder> decoder) { Decoder() = std::move(decoder); }

std::shared_ptr<AudioClip> AudioClip::Silent(const std::string& name) {
    auto c = std::make_shared<AudioClip>();
    c->name_ = name;
    return c;
}

// Takes the file and format but keeps this clip's name; dropping the old samples makes samples()
// decode the new file.
void AudioClip::Arrive(const AudioClip& loaded) {
    std::lock_guard lock(decoding_);
    file_ = loaded.file_;
    length_ = loaded.length_;
    sampleRate_ = loaded.sampleRate_;
    channels_ = loaded.channels_;
    samples_.clear();
    decoded_ = false;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& file, const std::string& name) {
    auto c = std::make_shared<AudioClip>();
    c->name_ = name;
    c->file_ = file;
    ClipFormat format;
    std::string error = "no sound decoder in this build";
    // Without a decoder Probe is not called, so the default error text is what gets logged.
    if (!Decoder() || !Decoder()->Probe(file, format, error)) {
        LogWarning("audio clip cannot be decoded: " + file + " (" + error + ")");
        return c;
    }
    if (format.sampleRate > 0 && format.frames > 0) {
        // 88200 frames at 44100 a second last 2 seconds.
        c->length_ = static_cast<double>(format.frames) / format.sampleRate;
        c->sampleRate_ = format.sampleRate;
        c->channels_ = format.channels;
    } else {
        LogWarning("audio clip is empty: " + file);
    }
    return c;
}

const std::vector<int16_t>& AudioClip::samples() const {
    std::lock_guard lock(decoding_);
    if (!decoded_) {
        // Set before decoding, so a file that gives nothing is not tried again on every call.
        decoded_ = true;
        if (!file_.empty() && length_ > 0 && Decoder()) samples_ = Decoder()->Decode(file_);
    }
    return samples_;
}

std::unique_ptr<ClipStream> AudioClip::OpenStream() const {
    const std::shared_ptr<ClipDecoder> decoder = Decoder();
    if (file_.empty() || length_ <= 0 || channels_ <= 0 || !decoder) return nullptr;
    return decoder->Open(file_, channels_);
}

void AudioClip::ReleaseSamples() const {
    std::lock_guard lock(decoding_);
    if (file_.empty()) return;  // made in memory: nothing to decode them from again
    decoded_ = false;
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<int16_t>().swap(samples_);
}

// A null empties the field. A path is loaded through the current World, which must exist by then.
void FieldCodec<std::shared_ptr<AudioClip>>::Read(const nlohmann::json& j, std::shared_ptr<AudioClip>& out,
                                                  LoadContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    if (!j.is_string()) ctx.Fail("expected a clip's resource path");
    out = World::current()->resources().LoadClip(j.get<std::string>());
}

}  // namespace zentik
