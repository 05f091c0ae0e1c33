// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The build settings: the game's own file is complete and well formed, the data folder's file
// overrides it key by key, and nothing of the wrong shape gets into an address.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/files/Files.hpp"
#include "support/TestWorld.hpp"

namespace zentik::testing {
namespace {

// The data folder of a new TestWorld is empty, so these values come from the game's own file. They
// are spelled out here, and a change to that file has to be made in both places.
TEST(BuildSettings, TheGameShipsEveryAddressWellFormed) {
    TestWorld w;
    const BuildSettings& s = w->system().settings();
    EXPECT_EQ(s.storeOrigin, "https://play.google.com");
    EXPECT_EQ(s.packageId, "org.zentik.digits");
    EXPECT_FALSE(s.siblingPackageId.empty());
    EXPECT_EQ(s.supportEmail, "support@zentik.org");
    for (const char* language : {"English", "Russian", "Ukrainian"})
        EXPECT_TRUE(s.catalogueUrl.count(language) && s.catalogueUrl.at(language).starts_with("https://")) << language;
    EXPECT_FALSE(s.kiosk);
    EXPECT_EQ(w->system().StoreLink(s.packageId), "https://play.google.com/store/apps/details?id=org.zentik.digits");
}

TEST(BuildSettings, TheDataFolderOverridesKeyByKey) {
    TestWorld w;
    ASSERT_TRUE(files::WriteText(w.data.file("settings.json"), R"({
        "storeOrigin": "http://127.0.0.1:8080",
        "catalogueUrl": {"Russian": "http://127.0.0.1:8080/ru.json?v=2"},
        "kiosk": true})"));
    // The constructor has already read the settings once, before this file existed, so they must
    // be read again for it to count.
    w.LoadSettings();
    const BuildSettings& s = w->system().settings();
    EXPECT_EQ(s.storeOrigin, "http://127.0.0.1:8080");
    EXPECT_EQ(s.catalogueUrl.at("Russian"), "http://127.0.0.1:8080/ru.json?v=2");
    // The languages are merged one by one: giving Russian alone must not empty the rest of the
    // map.
    EXPECT_EQ(s.catalogueUrl.at("English"), "https://zentik.org/apps/catalogue-en.json") << "the others stay";
    EXPECT_EQ(s.packageId, "org.zentik.digits");
    EXPECT_TRUE(s.kiosk);
}

TEST(BuildSettings, AValueOfTheWrongShapeIsOneLineAndTheValueBeforeStays) {
    struct Case {
        const char* json;
        const char* problem;  // a piece of the one line it gives
    };
    // Each row has exactly one mistake, since the loop expects exactly one problem. The misspelt
    // 'storeOrgin' is deliberate, and the last two rows fail as a whole: an array instead of an
    // object, and text that breaks off.
    const Case cases[] = {
        {R"({"storeOrigin": "https://evil.example/x?id="})", "'storeOrigin' must be"},
        {R"({"storeOrigin": "file:///etc"})", "'storeOrigin' must be"},
        {R"({"packageId": "org.app&referrer=x"})", "'packageId' must be"},
        {R"({"siblingPackageId": 7})", "'siblingPackageId' must be"},
        {R"({"supportEmail": "a@b.org?cc=c@d.org"})", "'supportEmail' must be"},
        {R"({"catalogueUrl": "https://x.org/a.json"})", "'catalogueUrl' must be"},
        {R"({"catalogueUrl": {"English": "file:///etc/passwd"}})", "'catalogueUrl.English' must be"},
        {R"({"catalogueUrl": {"English": "https://x.org/a b.json"}})", "'catalogueUrl.English' must be"},
        {R"({"kiosk": "yes"})", "'kiosk' must be"},
        {R"({"storeOrgin": "https://x.org"})", "unknown setting 'storeOrgin'"},
        {R"(["storeOrigin"])", "one JSON object"},
        {R"({"storeOrigin": )", "not read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Works on bare settings, without a world. The fields are filled first so that a value
        // wrongly cleared or replaced shows up against the copy in before.
        BuildSettings s;
        s.storeOrigin = "https://play.google.com";
        s.packageId = s.siblingPackageId = "org.zentik.digits";
        s.supportEmail = "support@zentik.org";
        s.catalogueUrl["English"] = "https://zentik.org/en.json";
        const BuildSettings before = s;
        const auto problems = s.ApplyText(c.json, "settings.json");
        // Must be an ASSERT: the lines below read problems[0], which does not exist in an empty
        // list.
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
        EXPECT_NE(problems[0].find("settings.json"), std::string::npos) << "names the file";
        EXPECT_EQ(s.storeOrigin, before.storeOrigin);
        EXPECT_EQ(s.packageId, before.packageId);
        EXPECT_EQ(s.siblingPackageId, before.siblingPackageId);
        EXPECT_EQ(s.supportEmail, before.supportEmail);
        EXPECT_EQ(s.catalogueUrl, before.catalogueUrl);
        EXPECT_FALSE(s.kiosk);
    }
}

TEST(BuildSettings, ADamagedOverrideIsLoggedAndTheGameKeepsItsOwn) {
    TestWorld w;
    // Well-formed JSON whose value is no web address, so the file is read and the one setting is
    // refused.
    ASSERT_TRUE(files::WriteText(w.data.file("settings.json"), "{\"storeOrigin\": \"javascript:alert(1)\"}"));
    // Lines logged while the world was being built are counted here, so the check below sees just
    // what the reload adds.
    const size_t before = w.Events("log").size();
    w.LoadSettings();
    EXPECT_EQ(w->system().storeOrigin(), "https://play.google.com");
    const auto lines = w.Events("log");
    ASSERT_EQ(lines.size(), before + 1);
    // Two files are read with the same keys; the full path tells which of them holds the mistake.
    EXPECT_NE(lines.back().dump().find(w.data.file("settings.json")), std::string::npos) << lines.back().dump();
}

}  // namespace
}  // namespace zentik::testing
