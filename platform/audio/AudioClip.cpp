#include "platform/audio/AudioClip.hpp"

#include <nlohmann/json.hpp>
#include <sndfile.h>

#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/services/Resources.hpp"

namespace zentik {

std::shared_ptr<AudioClip> AudioClip::Silent(const std::string& name) {
    auto c = std::make_shared<AudioClip>();
    c->name_ = name;
    return c;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& file, const std::string& name) {
    auto c = std::make_shared<AudioClip>();
    c->name_ = name;
    c->file_ = file;
    SF_INFO info{};
    SNDFILE* f = sf_open(file.c_str(), SFM_READ, &info);
    if (!f) {
        LogWarning("audio clip cannot be decoded: " + file + " (" + sf_strerror(nullptr) + ")");
        return c;
    }
    if (info.samplerate > 0 && info.frames > 0) {
        c->length_ = static_cast<double>(info.frames) / info.samplerate;
        c->sampleRate_ = info.samplerate;
        c->channels_ = info.channels;
    } else {
        LogWarning("audio clip is empty: " + file);
    }
    sf_close(f);
    return c;
}

const std::vector<int16_t>& AudioClip::samples() const {
    std::call_once(decoded_, [this] {
        if (file_.empty() || length_ <= 0) return;
        SF_INFO info{};
        SNDFILE* f = sf_open(file_.c_str(), SFM_READ, &info);
        if (!f) return;
        samples_.resize(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
        const sf_count_t got = sf_readf_short(f, samples_.data(), info.frames);
        samples_.resize(static_cast<size_t>(got) * static_cast<size_t>(info.channels));
        sf_close(f);
    });
    return samples_;
}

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
