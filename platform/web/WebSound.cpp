// SPDX-FileCopyrightText: 2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web/WebSound.hpp"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/files/Files.hpp"
#include "platform/web/WavReader.hpp"

namespace zentik::web {

namespace {

// vorbisfile reads the file's bytes from memory: the game's own reader opened it (regular files only).
struct Memory {
    // Not owned: the string must outlive the stream that reads from it.
    const std::string* bytes;
    size_t at = 0;
};
// Works as fread does: whole items only, and the result counts items, not bytes. With 10 bytes
// left, 5 items of 4 bytes give 2 and move on by 8. A size of zero returns early because it is
// divided by below.
size_t MemRead(void* out, size_t size, size_t count, void* m) {
    auto& mem = *static_cast<Memory*>(m);
    if (size == 0) return 0;
    const size_t n = std::min(count, (mem.bytes->size() - mem.at) / size);
    std::memcpy(out, mem.bytes->data() + mem.at, n * size);
    mem.at += n * size;
    return n;
}
// A target outside the bytes is refused and the position stays, which keeps `at` from passing the
// end and MemRead's subtraction from wrapping. The end itself is allowed, since vorbisfile seeks
// there to learn the length.
int MemSeek(void* m, ogg_int64_t offset, int whence) {
    auto& mem = *static_cast<Memory*>(m);
    const auto size = static_cast<ogg_int64_t>(mem.bytes->size());
    const ogg_int64_t to = whence == SEEK_SET   ? offset
                           : whence == SEEK_CUR ? static_cast<ogg_int64_t>(mem.at) + offset
                                                : size + offset;
    if (to < 0 || to > size) return -1;
    mem.at = static_cast<size_t>(to);
    return 0;
}
long MemTell(void* m) { return static_cast<long>(static_cast<Memory*>(m)->at); }

// An open Ogg Vorbis stream over `bytes`; closes itself.
class Vorbis {
public:
    Vorbis(const std::string& bytes, std::string& error) : mem_{&bytes} {
        // The close callback is null because the bytes belong to the caller.
        const ov_callbacks io{MemRead, MemSeek, nullptr, MemTell};
        if (ov_open_callbacks(&mem_, &file_, nullptr, 0, io) != 0) {
            error = "not an Ogg Vorbis file";
            return;
        }
        open_ = true;
        const vorbis_info* info = ov_info(&file_, -1);
        if (!info || info->channels <= 0 || info->rate <= 0) error = "no channels or no sample rate";
    }
    ~Vorbis() {
        // After a failed open vorbisfile has already cleared its own state, so only an opened
        // stream is cleared here.
        if (open_) ov_clear(&file_);
    }
    // vorbisfile keeps the address of `mem_` and owns what `file_` points to: a copy would read
    // through the first object and free the same state twice.
    Vorbis(const Vorbis&) = delete;
    Vorbis& operator=(const Vorbis&) = delete;
    // True only for an opened stream with a usable format. Check it before the methods below,
    // which use ov_info's result without a null check.
    explicit operator bool() const {
        const vorbis_info* info = open_ ? ov_info(const_cast<OggVorbis_File*>(&file_), -1) : nullptr;
        return info && info->channels > 0 && info->rate > 0;
    }
    int channels() { return ov_info(&file_, -1)->channels; }
    int rate() { return static_cast<int>(ov_info(&file_, -1)->rate); }
    // The length the stream's last page gives; else (a cut-off file) what really decodes.
    int64_t frames() {
        const ogg_int64_t total = ov_pcm_total(&file_, -1);
        if (total > 0) return static_cast<int64_t>(total);
        // ReadAll counts the samples of all channels, so dividing gives frames: 88200 stereo
        // samples are 44100 frames. This decodes to the end, and ReadAll does not rewind: a later
        // call on the same object would find nothing.
        return static_cast<int64_t>(ReadAll().size() / static_cast<size_t>(channels()));
    }
    // Every sample that really decodes: a cut-off file's header may claim any length.
    std::vector<int16_t> ReadAll() {
        std::vector<int16_t> samples;
        const ogg_int64_t total = ov_pcm_total(&file_, -1);
        // Limits only the memory taken in advance, to 16777216 samples (32 MiB); a longer stream
        // still grows the vector as it decodes.
        constexpr ogg_int64_t kMostReserved = 16 << 20;
        if (total > 0) samples.reserve(static_cast<size_t>(std::min(total * channels(), kMostReserved)));
        char block[16384];
        int section = 0;
        for (;;) {
            // The arguments 0, 2, 1 ask for little-endian, 16-bit, signed samples. The result is
            // in bytes, so 4096 bytes are 2048 samples.
            const long got = ov_read(&file_, block, sizeof block, 0, 2, 1, &section);
            // A hole is a gap in the data that decoding can continue after. Zero (the end) or
            // another error stops the loop and keeps what was decoded so far.
            if (got == OV_HOLE) continue;
            if (got <= 0) break;
            const auto* s = reinterpret_cast<const int16_t*>(block);
            samples.insert(samples.end(), s, s + got / 2);
        }
        return samples;
    }

private:
    Memory mem_;
    OggVorbis_File file_{};
    bool open_ = false;
};

bool IsOgg(const std::string& bytes) { return bytes.size() >= 4 && bytes.compare(0, 4, "OggS") == 0; }

class SoundFileDecoder final : public ClipDecoder {
public:
    bool Probe(const std::string& file, ClipFormat& format, std::string& error) override {
        auto bytes = files::ReadText(file);
        if (!bytes) {
            error = "cannot read the file";
            return false;
        }
        // The kind is told by the first bytes, not by the file's name. The null asks for the
        // format without copying samples.
        if (IsWave(*bytes)) return ReadWav(*bytes, format, nullptr, error);
        if (!IsOgg(*bytes)) {
            error = "neither Ogg Vorbis nor WAV";
            return false;
        }
        Vorbis v(*bytes, error);
        if (!v) return false;
        const int channels = v.channels();
        format = {v.frames(), v.rate(), channels};
        return true;
    }
    // Reads the file afresh, with nothing kept from Probe. Each failure gives an empty vector and
    // its reason is dropped; Probe is the call that reports one.
    std::vector<int16_t> Decode(const std::string& file) override {
        auto bytes = files::ReadText(file);
        if (!bytes) return {};
        std::string error;
        ClipFormat format;
        std::vector<int16_t> samples;
        if (IsWave(*bytes)) return ReadWav(*bytes, format, &samples, error) ? samples : std::vector<int16_t>{};
        if (!IsOgg(*bytes)) return {};
        Vorbis v(*bytes, error);
        return v ? v.ReadAll() : std::vector<int16_t>{};
    }
};

}  // namespace

std::shared_ptr<ClipDecoder> MakeSoundFileDecoder() { return std::make_shared<SoundFileDecoder>(); }

}  // namespace zentik::web
