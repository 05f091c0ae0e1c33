// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The support mail: the escape, the mail's pieces per language, and that nothing in the
// device's details can reach beyond the subject and the body.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "parent/RichTextLink.hpp"
#include "platform/services/Resources.hpp"
#include "platform/services/SystemServices.hpp"

namespace zentik::testing {
namespace {

// Checks the support mail from the inside out: the escape by itself, then the plain subject and
// body per language, then the finished mailto address made from both, and last the store link. The
// address test compares against MyEscapeURL applied to the same subject and body, so it proves how
// the pieces are joined, while the table here proves the escape itself. Expected texts take the
// version, package, device and address from the same SystemServices object the mail is built from,
// so they follow the settings instead of repeating them.
TEST(SupportMail, TheEscapeWritesEveryReservedAndNonAsciiByteAsLowerCaseHex) {
    struct Case {
        std::string in, out;
    };
    // Escaping goes byte by byte: П is the two UTF-8 bytes D0 9F and becomes two escapes.
    const Case cases[] = {
        {"a b", "a%20b"},
        {"\n", "%0a"},
        {"П", "%d0%9f"},
        {"+", "%2b"},
        {"%", "%25"},
        {"@&;:<>=?\"'/\\!#$,{}|^[]`", "%40%26%3b%3a%3c%3e%3d%3f%22%27%2f%5c%21%23%24%2c%7b%7d%7c%5e%5b%5d%60"},
        {"Az09-_.~*()", "Az09-_.~*()"},
        {std::string("\x7f\x01", 2), "%7f%01"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(MyEscapeURL(c.in), c.out) << c.in;
}

// The services with the game's own build settings (the address, the package id).
SystemServices ShippedSystem() {
    SystemServices system;
    system.LoadSettings(Resources().Resolve("settings.json"), "");
    return system;
}

// Counts lines of exactly `length` dashes; the newline on both sides keeps a longer line from
// matching. The search resumes one character on, so one newline can close a rule and open the
// next: "\n--\n--\n" holds two rules of length 2.
size_t Rules(const std::string& body, size_t length) {
    const std::string rule = "\n" + std::string(length, '-') + "\n";
    size_t n = 0;
    for (size_t at = body.find(rule); at != std::string::npos; at = body.find(rule, at + 1)) ++n;
    return n;
}

TEST(SupportMail, RussianIsWrittenInRussianAndEveryOtherLanguageInEnglish) {
    const SystemServices system = ShippedSystem();
    const std::string ru = SupportMailBody("Russian", system);
    EXPECT_EQ(SupportMailSubject("Russian", system), "Поддержка: Zentik " + system.appVersion());
    EXPECT_EQ(Rules(ru, 46), 2u) << ru;
    EXPECT_EQ(Rules(ru, 47), 0u);
    EXPECT_NE(ru.find("\n- Техническая информация для поддержки:\n"), std::string::npos);
    for (const char* language : {"English", "Ukrainian", "German"}) {
        SCOPED_TRACE(language);
        const std::string en = SupportMailBody(language, system);
        EXPECT_EQ(SupportMailSubject(language, system), "Support for: Zentik " + system.appVersion());
        EXPECT_EQ(Rules(en, 51), 2u) << en;
        EXPECT_EQ(en, "\n" + std::string(51, '-') + "\n- TECHNICAL INFORMATION FOR SUPPORT:\n- BUNDLE: " +
                          system.packageId() + "\n- OS: " + system.operatingSystem() + ", " + system.deviceModel() +
                          "\n- ZENTIK ENGINE version: " + system.engineVersion() + "\n" + std::string(51, '-') + "\n");
    }
}

TEST(SupportMail, TheAddressCarriesOnlyTheSubjectAndTheBodyAndOpens) {
    const SystemServices system = ShippedSystem();
    for (const char* language : {"Russian", "English"}) {
        SCOPED_TRACE(language);
        const std::string mail = SupportMailAddress(language, system);
        const std::string head = "mailto:" + system.supportEmail() + "?subject=";
        // Must hold before going on, since head.size() is used below as the offset of the subject.
        ASSERT_TRUE(mail.starts_with(head)) << mail;
        // One query mark and one ampersand: the details, however they read, stay inside.
        EXPECT_EQ(std::count(mail.begin(), mail.end(), '?'), 1);
        EXPECT_EQ(std::count(mail.begin(), mail.end(), '&'), 1);
        EXPECT_EQ(std::count(mail.begin(), mail.end(), '='), 2);
        // This index ends the subject, and the 6 added to it below is the length of "&body=".
        const size_t body = mail.find("&body=");
        EXPECT_EQ(mail.substr(head.size(), body - head.size()), MyEscapeURL(SupportMailSubject(language, system)));
        EXPECT_EQ(mail.substr(body + 6), MyEscapeURL(SupportMailBody(language, system)));
        EXPECT_TRUE(SystemServices::SafeToOpen(mail)) << "the opener takes it";
    }
    EXPECT_NE(SupportMailAddress("Russian", system).find("subject=%d0%9f%d0%be"), std::string::npos)
        << "Поддержка, in lower-case escapes";
    // The body starts with a newline, hence %0a, and dashes pass through unescaped.
    EXPECT_NE(SupportMailAddress("English", system).find("&body=%0a---"), std::string::npos);
}

TEST(StoreLink, IsTheOriginThePathAndThePackage) {
    const SystemServices system = ShippedSystem();
    EXPECT_EQ(system.StoreLink("org.example.app"), system.storeOrigin() + "/store/apps/details?id=org.example.app");
    // The inner equals sign stays escaped so that utm_source remains part of the referrer value;
    // its hex is upper case, unlike MyEscapeURL's.
    EXPECT_EQ(system.StoreLink("org.example.app", "zentik"),
              system.storeOrigin() + "/store/apps/details?id=org.example.app&referrer=utm_source%3Dzentik");
    EXPECT_TRUE(system.storeOrigin().starts_with("https://"));
}

}  // namespace
}  // namespace zentik::testing
