// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The screen's density for displays that do not say it or say it wrong: --dpi on the command
// line, "dpi" in the data folder's settings.json; the command line wins, bad values are refused.
#include <gtest/gtest.h>

#include "platform/driver/Game.hpp"
#include "platform/driver/Options.hpp"
#include "platform/files/Files.hpp"
#include "platform/services/BuildSettings.hpp"
#include "support/TestWorld.hpp"

namespace zentik::testing {
namespace {

// Follows the screen's density from its two sources to the world that uses it. ParseOptions and
// BuildSettings::ApplyText are each fed text by hand and must refuse bad values with a message
// that names the option or the key. The last test boots a headless Game on a temporary data folder
// and reads the density back from its screen. Zero stands for no density given.
TEST(Density, TheCommandLineTakesAPlausibleNumberOfPixelsPerInch) {
    std::string error;
    auto o = ParseOptions({"--dpi", "422.5"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_FLOAT_EQ(o->dpi, 422.5f);
    EXPECT_EQ(ParseOptions({}, error)->dpi, 0) << "not given: what the display says";
    // 19 and 2001 bound the accepted range from outside. "160dpi" must be refused whole, not cut
    // to 160, and "nan" and "inf" must fail though a float parser can read them.
    for (const char* bad : {"0", "-160", "19", "2001", "160dpi", "", "nan", "inf"}) {
        EXPECT_FALSE(ParseOptions({"--dpi", bad}, error)) << bad;
        EXPECT_NE(error.find("--dpi"), std::string::npos) << error;
    }
    EXPECT_FALSE(ParseOptions({"--dpi"}, error));
}

TEST(Density, TheSettingTakesANumberAndRefusesAnythingElse) {
    BuildSettings s;
    EXPECT_TRUE(s.ApplyText(R"({"dpi": 149})", "x").empty());
    EXPECT_FLOAT_EQ(s.dpi, 149);
    // The same BuildSettings serves every round, so a refused value that leaked in would show
    // against the 149 set above.
    for (const char* bad : {R"({"dpi": "300"})", R"({"dpi": 5})", R"({"dpi": true})", R"({"dpi": 1e9})"}) {
        const auto problems = s.ApplyText(bad, "x");
        ASSERT_EQ(problems.size(), 1u) << bad;
        EXPECT_NE(problems[0].find("'dpi'"), std::string::npos) << problems[0];
        EXPECT_FLOAT_EQ(s.dpi, 149) << "the value before stays";
    }
}

TEST(Density, TheGameSizesByTheCommandLineElseBySettingsElseNotAtAll) {
    // The settings file must be in the folder before the Game starts. The density comes back as a
    // copy, since the game and then its folder are destroyed when the lambda returns.
    auto boot = [](const std::vector<std::string>& extra, const char* settings) {
        TempDir data;
        if (settings) {
            EXPECT_TRUE(files::WriteText(data.file("settings.json"), settings));
        }
        std::vector<std::string> args{"--headless", "--script", "x.txt", "--data-dir",
                                      data.path(),  "--scene",  "Sample"};
        args.insert(args.end(), extra.begin(), extra.end());
        std::string error;
        auto options = ParseOptions(args, error);
        EXPECT_TRUE(options) << error;
        Game game(*options);
        EXPECT_EQ(game.Boot(), "");
        return game.world().screen().dpi;
    };
    EXPECT_EQ(boot({}, nullptr), 0);
    EXPECT_FLOAT_EQ(boot({}, R"({"dpi": 300})"), 300);
    EXPECT_FLOAT_EQ(boot({"--dpi", "150"}, R"({"dpi": 300})"), 150);
}

}  // namespace
}  // namespace zentik::testing
