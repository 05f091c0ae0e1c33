// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The links of the about text: its RichText's onLinkClick hands the id of the tapped link here.
// The support link ("id_01") opens a new mail to the support address with the device's
// details filled in. The mail and its pieces are free functions, so that tests read them.
#include <string>

#include "platform/core/Registry.hpp"

namespace zentik {

class SystemServices;

class RichTextLink : public Component {
    ZENTIK_COMPONENT(RichTextLink, Component)
public:
    static constexpr const char* kSupportLink = "id_01";

    // "Link pressed", with the link's id; ids other than the support link do nothing.
    void NajaliSsilku(std::string id);
    void SendEmail();
};

// Every UTF-8 byte of `text` as it may stand in a mailto query: a space is "%20", a control
// byte, a byte above 126 or one of @&;:<>=?"'/\!#%+$,{}|^[]` is "%" and two lower-case hex
// digits; letters, digits and the rest stay as they are.
std::string MyEscapeURL(const std::string& text);
// The support mail in the language's MailForm (Languages.hpp): Russian for "Russian", English
// for the others and for a language the table does not know.
std::string SupportMailSubject(const std::string& language, const SystemServices& system);
std::string SupportMailBody(const std::string& language, const SystemServices& system);
// "mailto:" + address + "?subject=" + escaped subject + "&body=" + escaped body.
std::string SupportMailAddress(const std::string& language, const SystemServices& system);

}  // namespace zentik
