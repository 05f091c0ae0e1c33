// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue's descriptor reader: whatever a server sends as the list of the maker's apps.
#include "fuzz/FuzzSupport.hpp"
#include "promo/MoreAppsHandler.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zentik;
    (void)fuzz::Scratch();  // quiet logs
    const auto desc = MoreAppsPage::MoreAppsHandler::parseResponse(std::string(fuzz::Text(data, size)));
    if (desc && (desc->AppsCount != static_cast<int>(desc->Items.size()) ||
                 desc->AppsCount > MoreAppsPage::MoreAppsHandler::kMaxItems))
        __builtin_trap();
    return 0;
}
