// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The progress file on its own: what is written, read back, kept for 90 days, and what happens to
// a damaged file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "frame/Dnevnik.hpp"
#include "platform/core/Log.hpp"
#include "platform/files/Files.hpp"
#include "platform/services/SystemServices.hpp"
#include "support/TestWorld.hpp"

namespace zentik::testing {
namespace {

// The file must exist, as the result of ReadText is used unchecked. Text that is not valid JSON
// makes parse throw, which fails the test.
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
        // Now 10.5 seconds are waiting, enough for a write, and the levels and answers counted
        // before go into the file with them.
        d.AddSeconds("2027-01-02", 6.0);
        EXPECT_EQ(ReadJson(file)["days"]["2027-01-02"]["levels"]["3"], 2);
        d.AddMinutes("2027-01-02", 15);
    }
    const auto day = ReadJson(file)["days"]["2027-01-02"];
    // The file holds whole seconds: of the 10.5 counted, the half is dropped, and the diary read
    // back below starts from 10.
    EXPECT_EQ(day["seconds"], 10);
    EXPECT_EQ(day["levels"], nlohmann::json({{"3", 2}}));
    EXPECT_EQ(day["quiz"], nlohmann::json({{"6", {{"right", 1}, {"wrong", 1}}}}));
    EXPECT_EQ(day["extraMinutes"], 15);

    // A second diary that shares nothing with the first but the file, so whatever it knows was
    // read from there.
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
    // This newest day moves the window: with 2 January as the first of the 90 days, the last is 89
    // days earlier, 5 October.
    d.CountLevel("2027-01-02", 1);
    EXPECT_EQ(d.days().size(), 2u);
    EXPECT_TRUE(d.days().count("2026-10-05"));
    // The day before 1 March depends on the year: 2028 is a leap year, 2027 is not.
    EXPECT_EQ(Dnevnik::DaysBefore("2027-03-01", 1), "2027-02-28");
    EXPECT_EQ(Dnevnik::DaysBefore("2028-03-01", 1), "2028-02-29");
}

TEST(ProgressFile, AClockSetBackBeforeEveryDayKeptKeepsTheDayItWrites) {
    TempDir data;
    Dnevnik d;
    d.Open(data.file("progress.json"));
    // Fills the diary exactly to its limit with consecutive days, so the next new day must push
    // one out.
    for (int i = 0; i < Dnevnik::kDays; ++i) d.CountLevel(Dnevnik::DaysBefore("2027-01-02", i), 1);
    ASSERT_EQ(d.days().size(), static_cast<size_t>(Dnevnik::kDays));
    // Dropping simply the oldest date would remove this very day and lose the level just counted.
    d.CountLevel("2026-06-01", 4);  // older than all of them: the oldest of the others goes
    EXPECT_EQ(d.days().size(), static_cast<size_t>(Dnevnik::kDays));
    EXPECT_EQ(d.Day("2026-06-01").levels[4], 1);
    EXPECT_FALSE(d.days().count(Dnevnik::DaysBefore("2027-01-02", Dnevnik::kDays - 1)));
    EXPECT_TRUE(d.days().count("2027-01-02"));
}

// Today's key is made again only when the clock leaves its day: at midnight, on a day of 23
// hours, and when the clock is set back or forth.
TEST(ProgressFile, TodayFollowsTheClockAcrossMidnightSummerTimeAndASetClock) {
    const char* saved = std::getenv("TZ");
    // Copied before setenv, which may overwrite or move the text getenv points to. Afterwards
    // `saved` serves just to tell whether TZ was set at all.
    const std::string savedTz = saved ? saved : "";
    setenv("TZ", "Europe/Kyiv", 1);  // summer time from 03:00 on 28 March 2027
    // Makes the C library take up the new zone for its local time conversions.
    tzset();
    TestWorld w;
    SystemServices& system = w->system();
    struct Case {
        int year, month, day, hour, minute, second;
        int offset;  // seconds added to that local time
        const char* key;
    };
    // The order matters: one SystemServices goes through all the cases, so each starts with the
    // key left by the one before. On 28 March, 23 hours long, a key kept for 24 hours from
    // midnight would still be in use at 01:00 on the 29th.
    const Case cases[] = {
        {2027, 3, 27, 12, 0, 0, 0, "2027-03-27"},    {2027, 3, 27, 23, 59, 59, 0, "2027-03-27"},
        {2027, 3, 27, 23, 59, 59, 1, "2027-03-28"},  {2027, 3, 28, 23, 59, 59, 0, "2027-03-28"},
        {2027, 3, 28, 23, 59, 59, 1, "2027-03-29"},  {2027, 3, 28, 12, 0, 0, 0, "2027-03-28"},  // set back
        {2027, 10, 31, 23, 59, 59, 0, "2027-10-31"},                                            // a day of 25 hours
        {2027, 10, 31, 23, 59, 59, 1, "2027-11-01"}, {2031, 1, 1, 0, 0, 0, -1, "2030-12-31"},   // set forth
        {2031, 1, 1, 0, 0, 0, 0, "2031-01-01"},
    };
    for (const Case& c : cases) {
        const auto at = SystemServices::LocalTime(c.year, c.month, c.day, c.hour, c.minute, c.second);
        ASSERT_TRUE(at);
        // The offset is added to the finished time stamp, so midnight is crossed by a second
        // passing and not by writing down another date.
        system.SetClockForTests(*at + c.offset);
        EXPECT_EQ(Dnevnik::Today(system), c.key) << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":"
                                                 << c.minute << ":" << c.second << " + " << c.offset << " s";
        // The key from Today must equal one made afresh from the same clock.
        EXPECT_EQ(Dnevnik::Today(system), Dnevnik::DayKey(system.LocalNow()));
    }
    system.SetClockForTests(std::nullopt);
    // A TZ that was not set is removed again and not left as an empty one, so later tests in this
    // process find the zone they would have had.
    if (saved)
        setenv("TZ", savedTz.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST(ProgressFile, ADamagedFileIsSetAsideAndTheDiaryStartsAfresh) {
    // One bad value is enough to set the whole file aside: even where the rest could be read, the
    // diary must come up with no days at all.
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
    // Keeps the messages about these deliberately broken files out of the test output; it is
    // switched on again after the loop.
    SetLogToStderr(false);
    for (const auto& c : cases) {
        // A new directory for each case, so a ".damaged" file found below cannot be left over from
        // the case before.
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
