// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The address checks: what HTTP fetches and what the system is asked to open.
#include <cstdlib>

#include "fuzz/FuzzSupport.hpp"
#include "platform/net/Http.hpp"
#include "platform/services/SystemServices.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zentik;
    const std::string url(fuzz::Text(data, size));
    const bool fetchable = Http::CheckAddress(url).empty();
    const bool openable = SystemServices::SafeToOpen(url);
    // Neither lets a control character or a space through; nothing with a quote is opened.
    for (unsigned char c : url) {
        if ((c < 0x20 || c == 0x7F || c == ' ') && (fetchable || openable)) std::abort();
        if ((c == '"' || c == '\'') && openable) std::abort();
    }
    return 0;
}
