// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The date parser, in both cultures; what it accepts must print back to the same text.
#include <cstdlib>

#include "fuzz/FuzzSupport.hpp"
#include "platform/services/SystemServices.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zentik;
    const std::string text(fuzz::Text(data, size));
    for (const char* lang : {"English", "Russian"}) {
        auto t = SystemServices::ParseDateTime(text, lang);
        if (!t) continue;
        auto again = SystemServices::ParseDateTime(SystemServices::FormatDateTime(*t, lang), lang);
        if (!again || again->tm_year != t->tm_year || again->tm_mon != t->tm_mon || again->tm_mday != t->tm_mday ||
            again->tm_hour != t->tm_hour || again->tm_min != t->tm_min || again->tm_sec != t->tm_sec)
            std::abort();  // a date read is a date that prints and reads back the same
    }
    return 0;
}
