// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sndfile/SndfileDecoder.hpp"

#include <sndfile.h>

#include <algorithm>
#include <cstring>

#include "platform/files/Files.hpp"

namespace zentik {

namespace {

// libsndfile reads from memory through its virtual I/O: the file itself is read by the game's own
// reader (non-blocking, regular files only, so a FIFO under a clip's name never hangs the game),
// and nothing of libsndfile's own file handling stays open when it gives up on a damaged file.
struct Memory {
    std::string bytes;
    sf_count_t at = 0;
};

sf_count_t Length(void* m) { return static_cast<sf_count_t>(static_cast<Memory*>(m)->bytes.size()); }

sf_count_t Seek(sf_count_t offset, int whence, void* m) {
    auto& mem = *static_cast<Memory*>(m);
    const sf_count_t size = Length(m);
    sf_count_t to = whence == SEEK_SET ? offset : whence == SEEK_CUR ? mem.at + offset : size + offset;
    mem.at = std::clamp<sf_count_t>(to, 0, size);
    return mem.at;
}

sf_count_t Read(void* out, sf_count_t count, void* m) {
    auto& mem = *static_cast<Memory*>(m);
    const sf_count_t n = std::clamp<sf_count_t>(count, 0, Length(m) - mem.at);
    if (n > 0) std::memcpy(out, mem.bytes.data() + mem.at, static_cast<size_t>(n));
    mem.at += n;
    return n;
}

sf_count_t Write(const void*, sf_count_t, void*) { return 0; }
sf_count_t Tell(void* m) { return static_cast<Memory*>(m)->at; }

SF_VIRTUAL_IO kMemoryIo{Length, Seek, Read, Write, Tell};

// An open sound file over the bytes of `file`; closes itself.
class Opened {
public:
    Opened(const std::string& file, std::string& error) {
        auto bytes = files::ReadText(file);
        if (!bytes) {
            error = "cannot read the file";
            return;
        }
        mem_.bytes = std::move(*bytes);
        f_ = sf_open_virtual(&kMemoryIo, SFM_READ, &info_, &mem_);
        if (!f_) error = sf_strerror(nullptr);
    }
    ~Opened() {
        if (f_) sf_close(f_);
    }
    Opened(const Opened&) = delete;
    Opened& operator=(const Opened&) = delete;
    explicit operator bool() const { return f_ != nullptr && info_.channels > 0 && info_.samplerate > 0; }
    const SF_INFO& info() const { return info_; }
    SNDFILE* file() const { return f_; }

    // Every sample it holds, in blocks: a damaged file's header may claim any length (a cut-off
    // Ogg reports the largest count there is), so only what really decodes is kept.
    std::vector<int16_t> ReadAll() {
        std::vector<int16_t> samples;
        const size_t channels = static_cast<size_t>(info_.channels);
        // Room for the length the header gives (a tune grown by doubling would pass through
        // three times its size), within reason: a damaged header may claim anything.
        constexpr sf_count_t kMostReserved = 16 << 20;  // samples
        if (info_.frames > 0 && info_.frames != SF_COUNT_MAX)
            samples.reserve(static_cast<size_t>(std::min(info_.frames * info_.channels, kMostReserved)));
        std::vector<int16_t> block(4096 * channels);
        for (;;) {
            const sf_count_t got = sf_readf_short(f_, block.data(), 4096);
            if (got <= 0) break;
            samples.insert(samples.end(), block.begin(), block.begin() + got * static_cast<sf_count_t>(channels));
        }
        return samples;
    }

private:
    Memory mem_;
    SF_INFO info_{};
    SNDFILE* f_ = nullptr;
};

// A tune read a block at a time: libsndfile decodes from the file's bytes (a tune's Ogg is a
// twentieth of its samples), and seeks in them to loop.
class Stream final : public ClipStream {
public:
    explicit Stream(std::unique_ptr<Opened> f) : f_(std::move(f)) {}
    int64_t Read(int16_t* out, int64_t frames) override {
        if (frames <= 0) return 0;
        const sf_count_t got = sf_readf_short(f_->file(), out, frames);
        return got > 0 ? got : 0;
    }
    bool Seek(int64_t frame) override { return sf_seek(f_->file(), frame, SEEK_SET) == frame; }

private:
    std::unique_ptr<Opened> f_;
};

class SndfileDecoder final : public ClipDecoder {
public:
    bool Probe(const std::string& file, ClipFormat& format, std::string& error) override {
        Opened f(file, error);
        if (!f) {
            if (error.empty()) error = "no channels or no sample rate";
            return false;
        }
        sf_count_t frames = f.info().frames;
        // A length the header cannot vouch for is counted instead.
        if (frames <= 0 || frames == SF_COUNT_MAX)
            frames = static_cast<sf_count_t>(f.ReadAll().size() / static_cast<size_t>(f.info().channels));
        format = {static_cast<int64_t>(frames), f.info().samplerate, f.info().channels};
        return true;
    }

    std::vector<int16_t> Decode(const std::string& file) override {
        std::string error;
        Opened f(file, error);
        return f ? f.ReadAll() : std::vector<int16_t>{};
    }

    std::unique_ptr<ClipStream> Open(const std::string& file, int channels) override {
        std::string error;
        auto f = std::make_unique<Opened>(file, error);
        if (!*f || f->info().channels != channels) return nullptr;
        return std::make_unique<Stream>(std::move(f));
    }
};

}  // namespace

std::shared_ptr<ClipDecoder> MakeSndfileDecoder() { return std::make_shared<SndfileDecoder>(); }

}  // namespace zentik
