// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The localization tables: one table merged, then its phrases looked up in every language.
#include "fuzz/FuzzSupport.hpp"
#include "platform/services/Localization.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zentik;
    Localization l;
    (void)l.AddTable(std::string(fuzz::Text(data, size)), "fuzz.json");
    for (const auto& lang : Localization::Languages()) {
        l.SetLanguage(lang);
        for (const auto& [phrase, langs] : l.phrases()) {
            (void)l.Text(phrase);
            (void)l.Asset(phrase);
        }
    }
    return 0;
}
