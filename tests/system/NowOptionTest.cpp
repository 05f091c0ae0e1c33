// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// --now: the game's clock pinned from the command line, so that a scripted run can play "three
// days later".
#include <gtest/gtest.h>

#include "platform/driver/Game.hpp"
#include "platform/driver/Options.hpp"
#include "platform/services/SystemServices.hpp"
#include "support/TestWorld.hpp"

namespace zentik::testing {

// Follows --now from the command line to the game's clock. ParseOptions reads the text into an
// optional time, and a Game booted with it must report that same local time before and after a
// step. The second test gives ParseLocalTime good and bad forms, then checks that ParseOptions
// passes a refusal on with a message.
TEST(NowOption, TheGameClockStandsAtTheLocalTimeGiven) {
    TempDir data;
    std::string error;
    auto options = ParseOptions({"--headless", "--script", "x.txt", "--data-dir", data.path(), "--now",
                                 "2027-01-05T10:00:00", "--scene", "Sample"},
                                error);
    ASSERT_TRUE(options) << error;
    Game game(*options);
    ASSERT_EQ(game.Boot(), "");
    // No time zone is set here: the text is read as local time and shown as local time, so the
    // expected strings do not depend on the machine's zone.
    const std::tm now = game.world().system().LocalNow();
    EXPECT_EQ(SystemServices::FormatDateTime(now, "English"), "1/5/2027 10:00:00 AM") << "local, as given";
    EXPECT_EQ(SystemServices::FormatDateTime(now, "Russian"), "05.01.2027 10:00:00");
    game.world().Step(Game::kStep);
    EXPECT_EQ(SystemServices::FormatDateTime(game.world().system().LocalNow(), "English"), "1/5/2027 10:00:00 AM")
        << "pinned: it does not run on";
}

TEST(NowOption, OnlyTheExactFormOfARealDateAndTimeIsTaken) {
    EXPECT_TRUE(ParseLocalTime("2027-01-05T10:00:00"));
    EXPECT_TRUE(ParseLocalTime("2028-02-29T23:59:59")) << "a leap day";
    // Both form and calendar count. 2027 is not a leap year, so its February 29 fails; "+027"
    // fills four places but is not four digits; a trailing Z is refused because the time is local.
    for (const char* bad :
         {"2027-02-29T10:00:00", "2027-13-01T10:00:00", "2027-01-32T10:00:00", "2027-01-05T24:00:00",
          "2027-01-05T10:60:00", "2027-01-05T10:00:60", "2027-01-05 10:00:00", "2027-1-05T10:00:00", "2027-01-05T10:00",
          "2027-01-05T10:00:00Z", "+027-01-05T10:00:00", "2027-01-05T10:00:0x", "", "tomorrow"})
        EXPECT_FALSE(ParseLocalTime(bad)) << bad;

    std::string error;
    // February 30 has the right form, so only the calendar check can refuse it.
    EXPECT_FALSE(ParseOptions({"--now", "2027-02-30T10:00:00"}, error));
    EXPECT_NE(error.find("--now"), std::string::npos) << error;
    EXPECT_FALSE(ParseOptions({"--now"}, error));
    EXPECT_EQ(error, "--now needs a value");
    auto none = ParseOptions({}, error);
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->now) << "the real clock unless asked";
}

}  // namespace zentik::testing
