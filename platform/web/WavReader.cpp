// SPDX-FileCopyrightText: 2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web/WavReader.hpp"

namespace zentik::web {

namespace {
// Each byte goes through uint8_t first: where char is signed, a byte such as 0x80 would otherwise
// be sign-extended over the higher bytes. Nothing is checked here, so the caller must know that
// four bytes exist from `at`. The bytes 10 00 00 00 (hex) give 16.
uint32_t Le32(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}
uint16_t Le16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

}  // namespace

bool IsWave(const std::string& bytes) {
    return bytes.size() >= 12 && bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "WAVE") == 0;
}

bool ReadWav(const std::string& bytes, ClipFormat& format, std::vector<int16_t>* samples, std::string& error) {
    if (!IsWave(bytes)) {
        error = "not a RIFF WAVE file";
        return false;
    }
    bool haveFormat = false;
    int channels = 0, rate = 0;
    // The chunks start after the 12 bytes IsWave has checked. Fewer than 8 bytes left cannot hold
    // a chunk's name and size, so they end the walk without an error.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const uint32_t size = Le32(bytes, at + 4);
        const size_t body = at + 8;
        // The loop's condition keeps `body` within the file, so the subtraction cannot wrap, as
        // `body + size` could with a 32-bit size_t.
        if (size > bytes.size() - body) {
            error = "the '" + id + "' chunk is cut off";
            return false;
        }
        if (id == "fmt ") {
            if (size < 16) {
                error = "the format chunk is too short";
                return false;
            }
            const uint16_t tag = Le16(bytes, body);
            channels = Le16(bytes, body + 2);
            // A rate above the int range turns negative here and is refused below.
            rate = static_cast<int>(Le32(bytes, body + 4));
            const uint16_t bits = Le16(bytes, body + 14);
            // WAVE_FORMAT_EXTENSIBLE names its real format in its sub-format's first two bytes.
            const uint16_t real = tag == 0xFFFE && size >= 26 ? Le16(bytes, body + 24) : tag;
            if (real != 1 || bits != 16) {
                error = "not 16-bit PCM (format " + std::to_string(real) + ", " + std::to_string(bits) + " bits)";
                return false;
            }
            if (channels <= 0 || rate <= 0) {
                error = "no channels or no sample rate";
                return false;
            }
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) {
                error = "the data comes before the format";
                return false;
            }
            // The format check has made `channels` positive, so the division holds. An incomplete
            // last frame is dropped: 10 bytes of stereo give 10 / 4 = 2 frames.
            const size_t frameBytes = static_cast<size_t>(channels) * 2;
            const size_t frames = size / frameBytes;
            format = {static_cast<int64_t>(frames), rate, channels};
            if (samples) {
                samples->resize(frames * static_cast<size_t>(channels));
                for (size_t i = 0; i < samples->size(); ++i)
                    (*samples)[i] = static_cast<int16_t>(Le16(bytes, body + 2 * i));
            }
            return true;
        }
        // With `body` at 20, a size of 5 leads to 26.
        at = body + size + (size & 1);  // chunks are padded to an even length
    }
    error = haveFormat ? "no data chunk" : "no format chunk";
    return false;
}

}  // namespace zentik::web
