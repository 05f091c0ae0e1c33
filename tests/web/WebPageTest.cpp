// SPDX-FileCopyrightText: 2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The browser's adapter where it is plain C++: the options the page's address gives, and the reader of
// the game's WAV sounds (checked against the real files, and against damaged ones).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/driver/Options.hpp"
#include "platform/files/Files.hpp"
#include "platform/web/WavReader.hpp"
#include "platform/web/WebHost.hpp"
#include "platform/web/WebOptions.hpp"

namespace zentik::web {
namespace {

TEST(PageQuery, ReadsTheLanguageAndTheConsoleTrace) {
    struct Case {
        const char* query;
        const char* lang;
        bool trace;
    };
    // Pairs may come in either order, and neither an unknown key (x=1) nor the empty pair between
    // two ampersands stops the pairs after them from being read. The fifth row shows it: lang is
    // given but empty, and trace=console behind it still counts.
    const Case cases[] = {
        {"", "", false},
        {"?lang=ru", "ru", false},
        {"?trace=console&lang=uk", "uk", true},
        {"?lang=%65n&trace=file", "en", false},  // percent-decoded; only the console trace
        {"?x=1&&lang=&trace=console", "", true},
        {"?lang=ru&lang=en", "en", false},  // the last one counts
        {"?lang=%zz", "%zz", false},        // a broken escape is kept as it is
    };
    for (const Case& c : cases) {
        const PageOptions page = ParsePageQuery(c.query);
        EXPECT_EQ(page.lang, c.lang) << c.query;
        EXPECT_EQ(page.traceToConsole, c.trace) << c.query;
    }
}

// The arguments are checked twice: as an exact list, where order counts, and by feeding them to
// the game's own ParseOptions, so a flag renamed on one side only fails here.
TEST(PageQuery, MakesACommandLineTheGameAccepts) {
    PageOptions page;
    page.lang = "uk";
    EXPECT_EQ(ProgramArguments(page, 1280, 577),
              (std::vector<std::string>{"--windowed", "--kiosk", "--data-dir", kWebDataFolder, "--size", "1280x577",
                                        "--lang", "uk"}));
    std::string error;
    const auto options = ParseOptions(ProgramArguments(page, 1280, 577), error);
    // Must stop the test on failure, since the lines below dereference options.
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->windowed && options->kiosk && options->sizeGiven);
    EXPECT_EQ(options->width, 1280);
    EXPECT_EQ(options->height, 577);
    EXPECT_EQ(options->dataDir, kWebDataFolder);
    // No size yet (a page whose canvas has none): the game's own default.
    EXPECT_EQ(ProgramArguments({}, 0, 0),
              (std::vector<std::string>{"--windowed", "--kiosk", "--data-dir", kWebDataFolder}));
}

// Lowest byte first, as RIFF stores its numbers: 1000 (0x3E8) becomes E8 03 00 00. Each char()
// keeps only the low eight bits of the shifted value.
std::string Le32(uint32_t v) { return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }
std::string Le16(uint16_t v) { return {char(v), char(v >> 8)}; }
// The size field counts the body alone, not the eight header bytes. No padding is added, so a
// caller with an odd-sized body must append the zero byte itself.
std::string Chunk(const std::string& id, const std::string& body) {
    return id + Le32(static_cast<uint32_t>(body.size())) + body;
}
// The byte rate and the frame size are derived from the other fields: 22050 Hz, 2 channels and 16
// bits give 88200 bytes a second and 4 bytes a frame.
std::string Format(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits) {
    return Chunk("fmt ", Le16(tag) + Le16(channels) + Le32(rate) + Le32(rate * channels * bits / 8) +
                             Le16(static_cast<uint16_t>(channels * bits / 8)) + Le16(bits));
}
// The 4 is for the "WAVE" tag, which the RIFF size covers along with the chunks.
std::string Riff(const std::string& chunks) {
    return "RIFF" + Le32(static_cast<uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
}

// LIST declares 3 bytes, so the reader must skip 4 to land on the data chunk. The 8 bytes there
// are four samples, or two stereo frames, and their values test the sign: 0xFFFF reads as -1,
// 0x8000 as -32768.
TEST(WavReader, ReadsSixteenBitPcmPastChunksItDoesNotKnow) {
    // An odd-sized chunk before the samples is padded to an even length.
    const std::string wav = Riff(Format(1, 2, 22050, 16) + Chunk("LIST", "abc") + std::string(1, '\0') +
                                 Chunk("data", Le16(1) + Le16(0xFFFF) + Le16(0x8000) + Le16(0x7FFF)));
    ClipFormat format;
    std::vector<int16_t> samples;
    std::string error;
    ASSERT_TRUE(ReadWav(wav, format, &samples, error)) << error;
    EXPECT_EQ(format.frames, 2);
    EXPECT_EQ(format.sampleRate, 22050);
    EXPECT_EQ(format.channels, 2);
    EXPECT_EQ(samples, (std::vector<int16_t>{1, -1, -32768, 32767}));
}

TEST(WavReader, RefusesOtherFormatsAndDamagedFilesByName) {
    struct Case {
        std::string bytes;
        const char* says;
    };
    // In the last row the RIFF size matches the bytes present; only the data chunk lies, declaring
    // 1000 bytes where 10 follow.
    const Case cases[] = {
        {"OggS and more bytes", "not a RIFF WAVE"},
        {Riff(Format(3, 1, 44100, 32) + Chunk("data", std::string(8, '\0'))), "not 16-bit PCM (format 3"},
        {Riff(Format(1, 1, 44100, 8) + Chunk("data", std::string(8, '\0'))), "8 bits"},
        {Riff(Format(1, 0, 44100, 16) + Chunk("data", "")), "no channels"},
        {Riff(Chunk("data", std::string(4, '\0')) + Format(1, 1, 44100, 16)), "before the format"},
        {Riff(Format(1, 1, 44100, 16)), "no data chunk"},
        {Riff(Format(1, 1, 44100, 16) + "data" + Le32(1000) + std::string(10, '\0')), "'data' chunk is cut off"},
    };
    for (const Case& c : cases) {
        ClipFormat format;
        std::string error;
        // A null sample pointer asks for the checks without the samples.
        EXPECT_FALSE(ReadWav(c.bytes, format, nullptr, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << "got: " << error;
    }
}

TEST(WavReader, ReadsEveryOneOfTheGamesSounds) {
    int read = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::string(ZENTIK_GENERATED_ASSETS) + "/sounds")) {
        if (entry.path().extension() != ".wav") continue;
        const auto bytes = files::ReadText(entry.path().string());
        ASSERT_TRUE(bytes);
        ClipFormat format;
        std::vector<int16_t> samples;
        std::string error;
        ASSERT_TRUE(ReadWav(*bytes, format, &samples, error)) << entry.path() << ": " << error;
        EXPECT_GT(format.frames, 0) << entry.path();
        // Samples are interleaved, one per channel in each frame, so the vector holds frames times
        // channels.
        EXPECT_EQ(samples.size(), static_cast<size_t>(format.frames * format.channels)) << entry.path();
        ++read;
    }
    // Without this, a folder with no .wav files would pass with nothing checked.
    EXPECT_GT(read, 0);
}

}  // namespace
}  // namespace zentik::web
