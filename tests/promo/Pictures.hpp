// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Two small PNG pictures (4 × 4, red and green) for icons served by the tests, and plain grey
// PNGs of any size made on the spot.
#include <zlib.h>

#include <cstdint>
#include <string>

namespace zentik::testing {

inline const std::string kRedPng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x04\x00\x00\x00\x04\x08\x02\x00\x00"
    "\x00\x26\x93\x09\x29\x00\x00\x00\x10\x49\x44\x41\x54\x78\x9c\x63\x78\x66\x69\x0a\x47\x0c\xc4\x71\x00\x33\xe2\x15"
    "\x41\x69\x2d\xee\x4d\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    73);
inline const std::string kGreenPng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x04\x00\x00\x00\x04\x08\x02\x00\x00"
    "\x00\x26\x93\x09\x29\x00\x00\x00\x10\x49\x44\x41\x54\x78\x9c\x63\x70\x5e\xe0\x0e\x47\x0c\xc4\x71\x00\xe4\x43\x12"
    "\xa1\xa8\x3e\x14\x72\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    73);

// A grey PNG of `width` × `height` pixels (8-bit grey, no filter), compressed as tightly as
// zlib can: 20000 × 20000 comes to some 400 KB. Its rows are made one at a time.
inline std::string GreyPng(uint32_t width, uint32_t height) {
    auto u32 = [](std::string& out, uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
    };
    auto chunk = [&](std::string& out, const char* type, const std::string& data) {
        u32(out, static_cast<uint32_t>(data.size()));
        const std::string body = type + data;
        out += body;
        u32(out, static_cast<uint32_t>(
                     crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
    };
    std::string header;
    u32(header, width);
    u32(header, height);
    header += std::string("\x08\x00\x00\x00\x00", 5);  // 8-bit grey, deflate, no filter, no interlace
    std::string row(width + 1, '\x80');
    row[0] = 0;  // the row's filter: none
    z_stream z{};
    deflateInit(&z, Z_BEST_COMPRESSION);
    std::string idat;
    char buffer[1 << 16];
    for (uint32_t y = 0; y < height; ++y) {
        z.next_in = reinterpret_cast<Bytef*>(row.data());
        z.avail_in = static_cast<uInt>(row.size());
        const int flush = y + 1 == height ? Z_FINISH : Z_NO_FLUSH;
        do {
            z.next_out = reinterpret_cast<Bytef*>(buffer);
            z.avail_out = sizeof buffer;
            deflate(&z, flush);
            idat.append(buffer, sizeof buffer - z.avail_out);
        } while (z.avail_out == 0 || (flush == Z_FINISH && z.avail_in > 0));
    }
    deflateEnd(&z);
    std::string png("\x89PNG\r\n\x1a\n", 8);
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", idat);
    chunk(png, "IEND", "");
    return png;
}

}  // namespace zentik::testing
