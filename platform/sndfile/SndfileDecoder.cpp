#include "platform/sndfile/SndfileDecoder.hpp"

#include <sndfile.h>

namespace zentik {

namespace {

class SndfileDecoder final : public ClipDecoder {
public:
    bool Probe(const std::string& file, ClipFormat& format, std::string& error) override {
        SF_INFO info{};
        SNDFILE* f = sf_open(file.c_str(), SFM_READ, &info);
        if (!f) {
            error = sf_strerror(nullptr);
            return false;
        }
        format = {static_cast<int64_t>(info.frames), info.samplerate, info.channels};
        sf_close(f);
        return true;
    }

    std::vector<int16_t> Decode(const std::string& file) override {
        std::vector<int16_t> samples;
        SF_INFO info{};
        SNDFILE* f = sf_open(file.c_str(), SFM_READ, &info);
        if (!f) return samples;
        samples.resize(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
        const sf_count_t got = sf_readf_short(f, samples.data(), info.frames);
        samples.resize(static_cast<size_t>(got) * static_cast<size_t>(info.channels));
        sf_close(f);
        return samples;
    }
};

}  // namespace

std::shared_ptr<ClipDecoder> MakeSndfileDecoder() { return std::make_shared<SndfileDecoder>(); }

}  // namespace zentik
