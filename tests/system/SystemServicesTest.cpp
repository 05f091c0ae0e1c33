// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// System services: addresses, quitting, descriptions of the machine, local date and time.
#include <gtest/gtest.h>

#include <regex>

#include "platform/services/SystemServices.hpp"
#include "support/TestWorld.hpp"

namespace zentik::testing {
namespace {

// Checks SystemServices in two halves. The date tests build std::tm values with Date, which takes
// calendar numbers and turns them into years since 1900 and months from 0, leaving the weekday and
// the day of the year at zero; FormatDateTime and ParseDateTime must then undo each other in each
// language. The system tests act on a TestWorld and read its trace, where an opened address, a
// complaint or a quit appears as an event. The clock can be pinned and the address opener is
// replaced, so no address is really opened.
std::tm Date(int y, int mo, int d, int h, int mi, int s) {
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = s;
    return t;
}

TEST(DateTime, EachLanguageWritesItsCulturesForm) {
    const std::tm t = Date(2024, 5, 1, 15, 4, 5);
    EXPECT_EQ(SystemServices::FormatDateTime(t, "English"), "5/1/2024 3:04:05 PM");
    EXPECT_EQ(SystemServices::FormatDateTime(t, "Russian"), "01.05.2024 15:04:05");
    EXPECT_EQ(SystemServices::FormatDateTime(t, "Ukrainian"), "01.05.2024 15:04:05");
    EXPECT_EQ(SystemServices::FormatDateTime(t, "Klingon"), "5/1/2024 3:04:05 PM") << "unknown: English";
    // A 12-hour clock has no hour 0: 0:07 is written 12:07 AM, and 12:07 stays 12:07 but with PM.
    EXPECT_EQ(SystemServices::FormatDateTime(Date(2024, 5, 1, 0, 7, 0), "English"), "5/1/2024 12:07:00 AM");
    EXPECT_EQ(SystemServices::FormatDateTime(Date(2024, 5, 1, 12, 7, 0), "English"), "5/1/2024 12:07:00 PM");
}

TEST(DateTime, WhatIsWrittenReadsBackInEveryLanguage) {
    // Edge values for the round trip: midnight and noon, where AM and PM turn over; February 29 in
    // 2024 and in 2000, a century year that is a leap year; and the year 999, whose tm_year is
    // negative (-901).
    const std::vector<std::tm> dates = {
        Date(2024, 5, 1, 15, 4, 5),    Date(2024, 1, 1, 0, 0, 0),    Date(2024, 12, 31, 23, 59, 59),
        Date(2024, 2, 29, 12, 0, 0),   Date(2000, 2, 29, 11, 59, 1), Date(999, 7, 4, 9, 9, 9),
        Date(9999, 12, 31, 12, 30, 0), Date(1970, 1, 1, 0, 0, 0),
    };
    for (const std::string lang : {"English", "Russian", "Ukrainian"})
        for (const std::tm& t : dates) {
            const std::string text = SystemServices::FormatDateTime(t, lang);
            SCOPED_TRACE(lang + ": " + text);
            auto back = SystemServices::ParseDateTime(text, lang);
            ASSERT_TRUE(back);
            EXPECT_EQ(back->tm_year, t.tm_year);
            EXPECT_EQ(back->tm_mon, t.tm_mon);
            EXPECT_EQ(back->tm_mday, t.tm_mday);
            EXPECT_EQ(back->tm_hour, t.tm_hour);
            EXPECT_EQ(back->tm_min, t.tm_min);
            EXPECT_EQ(back->tm_sec, t.tm_sec);
            EXPECT_EQ(SystemServices::FormatDateTime(*back, lang), text);
        }
    // The parser must also fill in the fields Date leaves at zero, which the loop above does not
    // compare. 1 May 2024 is a Wednesday, 3 counting from Sunday as 0, and 31 + 29 + 31 + 30 = 121
    // days of that year come before it.
    auto wednesday = SystemServices::ParseDateTime("01.05.2024 15:04:05", "Russian");
    ASSERT_TRUE(wednesday);
    EXPECT_EQ(wednesday->tm_wday, 3);
    EXPECT_EQ(wednesday->tm_yday, 121);
}

TEST(DateTime, AnythingButTheExactFormAndARealDateIsRefused) {
    struct Case {
        const char* text;
        const char* lang;
    };
    // Each text is tried with the language beside it, since a form good in one is refused in
    // another. The Russian form wants two-digit days and a four-digit year; the English one wants
    // an hour from 1 to 12, capital AM or PM and nothing after it.
    for (const Case c : {
             Case{"", "English"},
             Case{"yesterday", "Russian"},
             Case{"31.02.2024 10:00:00", "Russian"},  // no such day
             Case{"29.02.2023 10:00:00", "Ukrainian"},
             Case{"29.02.1900 10:00:00", "Russian"},  // not a leap year
             Case{"01.13.2024 10:00:00", "Russian"},
             Case{"00.05.2024 10:00:00", "Russian"},
             Case{"01.05.2024 24:00:00", "Russian"},
             Case{"01.05.2024 12:60:00", "Russian"},
             Case{"01.05.2024 12:00:61", "Russian"},
             Case{"01.05.2024 15:04:05x", "Russian"},
             Case{" 01.05.2024 15:04:05", "Russian"},
             Case{"+1.05.2024 15:04:05", "Russian"},
             Case{"01.05.20245 15:04:05", "Russian"},
             Case{"01.05.24 15:04:05", "Russian"},
             Case{"01.05.0000 15:04:05", "Russian"},
             Case{"1/5/2024 15:04:05", "Russian"},  // the other culture's form
             Case{"01.05.2024 15:04:05", "English"},
             Case{"5/1/2024 3:04:05", "English"},
             Case{"5/1/2024 13:04:05 PM", "English"},
             Case{"5/1/2024 0:04:05 AM", "English"},
             Case{"5/1/2024 3:04:05 pm", "English"},
             Case{"5/1/2024 3:04:05 PMX", "English"},
             Case{"5/1/2024 3:04:05 PM ", "English"},
             Case{"2/30/2024 3:04:05 PM", "English"},
             Case{"5/1/2024 3:4:05 PM", "English"},
         }) {
        EXPECT_FALSE(SystemServices::ParseDateTime(c.text, c.lang)) << c.lang << ": '" << c.text << "'";
    }
}

TEST(DateTime, LocalNowFollowsThePinnedClockAndTheTimeZone) {
    // The value is copied before setenv, which may invalidate the pointer getenv gave. The pointer
    // itself is later used only to tell a variable that was unset from one that was set.
    const char* saved = std::getenv("TZ");
    const std::string savedTz = saved ? saved : "";
    setenv("TZ", "Europe/Kyiv", 1);
    // Makes the C library take up the new TZ at once; not every local time function rereads it by
    // itself.
    tzset();
    SystemServices system;
    system.SetClockForTests(1714565045);  // 2024-05-01 12:04:05 UTC, summer time in Kyiv (+3)
    EXPECT_EQ(system.LocalNowText("Ukrainian"), "01.05.2024 15:04:05");
    EXPECT_EQ(system.LocalNowText("English"), "5/1/2024 3:04:05 PM");
    if (saved)
        setenv("TZ", savedTz.c_str(), 1);
    else
        unsetenv("TZ");
    // The zone belongs to the whole process, so it is put back for the tests that run after this
    // one.
    tzset();
    // With no pinned value the real clock counts again. The two seconds allowed below cover the
    // time that passes between the two readings.
    system.SetClockForTests(std::nullopt);
    const std::time_t before = std::time(nullptr);
    std::tm now = system.LocalNow();
    EXPECT_LE(std::abs(std::difftime(std::mktime(&now), before)), 2.0);
}

TEST(System, OnlySafeAddressesReachTheOpenerAndEachIsTraced) {
    TestWorld w;
    std::vector<std::string> opened;
    bool succeed = true;
    // Stands in for the system's opener. It notes what reaches it and answers with succeed,
    // captured by reference so that the end of the test can make it fail.
    w->system().SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return succeed;
    });
    const std::vector<std::string> safe = {"https://example.org/zentik?id=org.zentik.digits", "http://example.org",
                                           "mailto:hello@example.org?subject=Zentik"};
    for (const auto& url : safe) w->system().OpenURL(url);
    EXPECT_EQ(opened, safe);
    ASSERT_EQ(w.Events("url").size(), 3u);
    EXPECT_EQ(w.Events("url")[0]["url"], safe[0]);
    EXPECT_TRUE(w.Events("log").empty());

    // Refused for their scheme (file, javascript, ftp), for having none (the empty text, the
    // leading dash that a command would read as an option), or for a space, quote or line break
    // inside an otherwise good https address.
    for (const std::string url :
         {"file:///etc/passwd", "javascript:alert(1)", "-oProxyCommand=evil", "", "https://example.org/a b",
          "https://example.org/\"$(reboot)\"", "https://example.org/\nsecond line", "ftp://example.org"}) {
        SCOPED_TRACE(url);
        // Cleared each round, so the counts below belong to this address alone. The opener's list
        // is not cleared and must stay at the three from before.
        w.trace.clear();
        w->system().OpenURL(url);
        EXPECT_EQ(opened.size(), 3u) << "never handed to the system";
        EXPECT_TRUE(w.Events("url").empty());
        EXPECT_EQ(w.Events("log").size(), 1u);
    }
    w.trace.clear();
    succeed = false;
    w->system().OpenURL("https://example.org/");
    // A failed opening still leaves its url event, because the address was passed on; the log line
    // comes on top of it.
    EXPECT_EQ(w.Events("url").size(), 1u);
    EXPECT_EQ(w.Events("log").size(), 1u) << "the system could not open it";
}

TEST(System, QuitIsRequestedOnceAndTheMachineIsDescribedOnOneLine) {
    TestWorld w;
    EXPECT_FALSE(w->system().quitRequested());
    w->system().Quit();
    // The second call must change nothing: the request stands, and the trace holds one quit event,
    // not two.
    w->system().Quit();
    EXPECT_TRUE(w->system().quitRequested());
    EXPECT_EQ(w.Events("quit").size(), 1u);

    const SystemServices& s = w->system();
    // regex_match must fit the whole text: three numbers with dots between them, then any suffix.
    // The package's name needs at least two dotted parts, each starting with a small letter.
    EXPECT_TRUE(std::regex_match(s.appVersion(), std::regex(R"(\d+\.\d+\.\d+.*)"))) << s.appVersion();
    EXPECT_TRUE(std::regex_match(s.packageId(), std::regex(R"([a-z][a-z0-9_]*(\.[a-z][a-z0-9_]*)+)"))) << s.packageId();
    for (const std::string& text : {s.engineName(), s.engineVersion(), s.operatingSystem(), s.deviceModel()}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(text.empty());
        EXPECT_EQ(text.find('\n'), std::string::npos);
        // The text must equal itself from its first non-space character on, so it has no leading
        // spaces.
        EXPECT_EQ(text, text.substr(text.find_first_not_of(' ')));
    }
    EXPECT_NE(s.operatingSystem().find("Linux"), std::string::npos);
}

}  // namespace
}  // namespace zentik::testing
