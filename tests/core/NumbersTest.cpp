// SPDX-FileCopyrightText: 2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The number parse that reads the game's own texts the same in every locale and every standard
// library: what it reads, where it stops, and what it refuses.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "platform/core/Numbers.hpp"

namespace zentik {
namespace {

struct Case {
    const char* text;
    size_t read;  // 0: refused
    float value;
};

TEST(ParseFixedFloat, ReadsFixedNotationAndStopsWhereItEnds) {
    const Case cases[] = {
        {"0", 1, 0.0f},
        {"5", 1, 5.0f},
        {"5.", 2, 5.0f},
        {".5", 2, 0.5f},
        {"-.5", 3, -0.5f},
        {"1.25", 4, 1.25f},
        {"12.5x", 4, 12.5f},
        {"0003.1400", 9, 3.14f},
        {"1e5", 1, 1.0f},
        {"3.14159265358979323846", 22, 3.14159265f},
        {"340282346638528859811704183484516925440", 39, 3.40282347e38f},
        {"0.000000000000000000000000000000000000000000001", 47, 1.4e-45f},
    };
    for (const Case& c : cases) {
        float value = -7;
        EXPECT_EQ(ParseFixedFloat(c.text, value), c.read) << c.text;
        EXPECT_FLOAT_EQ(value, c.value) << c.text;
    }
}

TEST(ParseFixedFloat, RefusesWhatIsNoNumberAndLeavesTheValue) {
    for (const char* text :
         {"", "-", ".", "-.", "abc", " 1", "+1", ",5", "999999999999999999999999999999999999999999"}) {
        float value = -7;
        EXPECT_EQ(ParseFixedFloat(text, value), 0u) << text;
        EXPECT_EQ(value, -7) << text;
    }
}

TEST(ParseFixedFloat, IgnoresTheLocalesDecimalComma) {
    const char* before = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = before ? before : "C";
    // Any installed locale with a decimal comma; without one the check is the C locale's.
    for (const char* name : {"de_DE.UTF-8", "ru_RU.UTF-8", "uk_UA.UTF-8"})
        if (std::setlocale(LC_NUMERIC, name)) break;
    float value = 0;
    EXPECT_EQ(ParseFixedFloat("2.5", value), 3u);
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_EQ(ParseFixedFloat("2,5", value), 1u);
    std::setlocale(LC_NUMERIC, saved.c_str());
}

}  // namespace
}  // namespace zentik
