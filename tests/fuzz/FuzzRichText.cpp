// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The rich-text parser: the tags of a Text and the colour names inside them.
#include "fuzz/FuzzSupport.hpp"
#include "platform/render/TextLayout.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zentik;
    (void)ParseRichText(fuzz::Text(data, size));
    (void)ParseTagColor(fuzz::Text(data, size).substr(0, 32));
    return 0;
}
