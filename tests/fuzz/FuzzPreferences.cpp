// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The preference reader: whatever lies in preferences.json, Open and a write after it.
#include <filesystem>

#include "fuzz/FuzzSupport.hpp"
#include "platform/services/Preferences.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zentik;
    const std::string file = fuzz::Scratch() + "/preferences.json";
    std::error_code ec;
    std::filesystem::remove_all(file + ".damaged", ec);
    fuzz::Put(file, fuzz::Text(data, size));
    Preferences p;
    p.Open(file);
    (void)p.GetString("language");
    (void)p.GetInt("music", 1);
    p.SetString("language", std::string(fuzz::Text(data, size).substr(0, 16)));
    return 0;
}
