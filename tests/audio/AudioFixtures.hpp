// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small sound files made on the spot with libsndfile (nothing binary is kept in the tree).
#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace zentik::testing {

enum class SoundFormat { Wav, Ogg };

// A tone of `seconds` (440 Hz unless `hz` says); returns false when the file cannot be written.
inline bool WriteTone(const std::string& path, double seconds, int rate = 22050, int channels = 1,
                      SoundFormat format = SoundFormat::Wav, double amplitude = 0.5, double hz = 440.0) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format == SoundFormat::Wav ? (SF_FORMAT_WAV | SF_FORMAT_PCM_16) : (SF_FORMAT_OGG | SF_FORMAT_VORBIS);
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!f) return false;
    const auto frames = static_cast<size_t>(std::lround(seconds * rate));
    std::vector<float> data(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            data[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] =
                static_cast<float>(amplitude * std::sin(2 * M_PI * hz * static_cast<double>(i) / rate));
    const sf_count_t written = sf_writef_float(f, data.data(), static_cast<sf_count_t>(frames));
    sf_close(f);
    return written == static_cast<sf_count_t>(frames);
}

// The loudest sample of a block.
inline int Peak(const std::vector<int16_t>& samples) {
    int peak = 0;
    for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

}  // namespace zentik::testing
