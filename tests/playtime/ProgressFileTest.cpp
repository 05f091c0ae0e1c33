// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The progress file on its own: what is written, read back, kept for 90 days, and what happens to
// a damaged file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "frame/Dnevnik.hpp"
#include "platform/core/Log.hpp"
#include "platform/files/Files.hpp"
#include "support/TestWorld.hpp"

namespace zentik::testing {
namespace {

nlohmann::json ReadJson(const std::string& file) { return nlohmann::json::parse(*files::ReadText(file)); }

TEST(ProgressFile, WritesWhatWasCountedAndReadsItBack) {
    TempDir data;
    const std::string file = data.file("progress.json");
    {
        Dnevnik d;
        d.Open(file);
        d.CountLevel("2027-01-02", 3);
        d.CountLevel("2027-01-02", 3);
        d.CountAnswer("2027-01-02", 6, true);
        d.CountAnswer("2027-01-02", 6, false);
        d.AddSeconds("2027-01-02", 4.5);  // less than a write's worth: kept in memory
        EXPECT_FALSE(files::Exists(file)) << "counts and answers wait for the play time's write";
        d.AddSeconds("2027-01-02", 6.0);
        EXPECT_EQ(ReadJson(file)["days"]["2027-01-02"]["levels"]["3"], 2);
        d.AddMinutes("2027-01-02", 15);
    }
    const auto day = ReadJson(file)["days"]["2027-01-02"];
    EXPECT_EQ(day["seconds"], 10);
    EXPECT_EQ(day["levels"], nlohmann::json({{"3", 2}}));
    EXPECT_EQ(day["quiz"], nlohmann::json({{"6", {{"right", 1}, {"wrong", 1}}}}));
    EXPECT_EQ(day["extraMinutes"], 15);

    Dnevnik again;
    again.Open(file);
    const auto& read = again.Day("2027-01-02");
    EXPECT_EQ(read.seconds, 10);
    EXPECT_EQ(read.levels[3], 2);
    EXPECT_EQ(read.quiz[6].right, 1);
    EXPECT_EQ(read.quiz[6].wrong, 1);
    EXPECT_EQ(read.extraMinutes, 15);
}

TEST(ProgressFile, KeepsTheLastNinetyDaysAcrossMonthsAndYears) {
    TempDir data;
    Dnevnik d;
    d.Open(data.file("progress.json"));
    d.CountLevel("2026-10-04", 1);  // 90 days before 2027-01-02: goes
    d.CountLevel("2026-10-05", 1);  // the 90th day back, counting today: stays
    d.CountLevel("2027-01-02", 1);
    EXPECT_EQ(d.days().size(), 2u);
    EXPECT_TRUE(d.days().count("2026-10-05"));
    EXPECT_EQ(Dnevnik::DaysBefore("2027-03-01", 1), "2027-02-28");
    EXPECT_EQ(Dnevnik::DaysBefore("2028-03-01", 1), "2028-02-29");
}

TEST(ProgressFile, ADamagedFileIsSetAsideAndTheDiaryStartsAfresh) {
    const struct {
        const char* what;
        const char* text;
    } cases[] = {
        {"not JSON", "{\"days\": {"},
        {"no days", "[1, 2]"},
        {"a day that is no date", R"({"days": {"yesterday": {"seconds": 5}}})"},
        {"negative seconds", R"({"days": {"2027-01-02": {"seconds": -5}}})"},
        {"a digit past 9", R"({"days": {"2027-01-02": {"levels": {"12": 1}}}})"},
        {"a count as text", R"({"days": {"2027-01-02": {"quiz": {"3": {"right": "4"}}}}})"},
    };
    SetLogToStderr(false);
    for (const auto& c : cases) {
        TempDir data;
        const std::string file = data.file("progress.json");
        { std::ofstream(file) << c.text; }
        Dnevnik d;
        d.Open(file);
        EXPECT_TRUE(d.days().empty()) << c.what;
        EXPECT_TRUE(std::filesystem::exists(file + ".damaged")) << c.what;
        d.CountLevel("2027-01-02", 4);
        d.Save();
        EXPECT_EQ(ReadJson(file)["days"]["2027-01-02"]["levels"]["4"], 1) << c.what << ": the next write starts afresh";
    }
    SetLogToStderr(true);
}

}  // namespace
}  // namespace zentik::testing
