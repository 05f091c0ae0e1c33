// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The script parser of the headless driver.
#include "fuzz/FuzzSupport.hpp"
#include "platform/driver/Script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zentik;
    std::string error;
    (void)ParseScript(std::string(fuzz::Text(data, size)), error);
    return 0;
}
