// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Well-formedness of SVG art, for the asset lint. The renderer's decoder (nanosvg) is lenient:
// it draws a cut-off or mis-nested document without a word and leaves out what it lost, so
// the lint checks the structure itself. What a file draws is the decoder's business.
#include <string>
#include <string_view>

namespace zentik::lint {

// "" when `text` is well-formed XML whose root element is `root` (any root when empty);
// otherwise the first problem, with its line ("line 12: </g> closes <path>").
std::string CheckXml(std::string_view text, std::string_view root = {});

}  // namespace zentik::lint
