// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "parent/RichTextLink.hpp"

#include <cctype>
#include <string_view>

#include "platform/core/World.hpp"
#include "platform/services/Languages.hpp"
#include "platform/services/Localization.hpp"
#include "platform/services/SystemServices.hpp"

namespace zentik {

// Turns a tap on the support link into a mailto URL that the system opens. The tap's id goes
// through NajaliSsilku to SendEmail, which passes the current language and SystemServices to the
// free functions below. Those keep no state: subject and body are first built as plain text in one
// of two languages, and each is escaped as a whole when the address is put together.
ZENTIK_REGISTER(RichTextLink) {
    t.method("NajaliSsilku", &RichTextLink::NajaliSsilku).method("SendEmail", &RichTextLink::SendEmail);
}

void RichTextLink::NajaliSsilku(std::string id) {
    if (id == kSupportLink) SendEmail();
}

void RichTextLink::SendEmail() {
    SystemServices& system = world().system();
    system.OpenURL(SupportMailAddress(world().localization().language(), system));
}

std::string MyEscapeURL(const std::string& text) {
    static constexpr std::string_view kReserved = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    // Room for the worst case, three output bytes per input byte, so the appends never reallocate.
    out.reserve(text.size() * 3);
    for (const char ch : text) {
        // Where char is signed, the bytes of Cyrillic letters are negative; without the cast the
        // shift below would index kHex outside its digits.
        const auto byte = static_cast<unsigned char>(ch);
        if (byte == ' ') {
            out += "%20";
        } else if (byte < 32 || byte > 126 || kReserved.find(ch) != std::string_view::npos) {
            // High half first: a line feed (10) becomes "%0a", and the two bytes of "П" become
            // "%d0%9f".
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        } else {
            out += ch;
        }
    }
    return out;
}

namespace {
bool MailInRussian(const std::string& language) {
    const Language* l = LanguageNamed(language);
    return (l ? *l : DefaultLanguage()).mail == MailForm::Russian;
}

std::string Upper(std::string s) {
    // toupper is only defined for unsigned char values and EOF, hence the inner cast.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

std::string SupportMailSubject(const std::string& language, const SystemServices& system) {
    return (MailInRussian(language) ? "Поддержка: Zentik " : "Support for: Zentik ") + system.appVersion();
}

std::string SupportMailBody(const std::string& language, const SystemServices& system) {
    const bool russian = MailInRussian(language);
    const std::string rule(russian ? 46 : 51, '-');
    std::string body = "\n";
    body += rule + "\n";
    body += russian ? "- Техническая информация для поддержки:\n" : "- TECHNICAL INFORMATION FOR SUPPORT:\n";
    body += "- BUNDLE: " + system.packageId() + "\n";
    body += "- OS: " + system.operatingSystem() + ", " + system.deviceModel() + "\n";
    body += "- " + Upper(system.engineName()) + " version: " + system.engineVersion() + "\n";
    body += rule + "\n";
    return body;
}

std::string SupportMailAddress(const std::string& language, const SystemServices& system) {
    // Only the values are escaped, so "?subject=" and "&body=" keep their meaning, while a "&"
    // inside a device name becomes "%26" and cannot end the body early.
    return "mailto:" + system.supportEmail() + "?subject=" + MyEscapeURL(SupportMailSubject(language, system)) +
           "&body=" + MyEscapeURL(SupportMailBody(language, system));
}

}  // namespace zentik
