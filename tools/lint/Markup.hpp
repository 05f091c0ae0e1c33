#pragma once
// Structural checks of art files, for the asset lint while no picture decoder is linked in:
// an SVG must be well-formed XML with <svg> as its root, a PNG must have its signature, a
// sane header and an unbroken chain of chunks up to IEND. They catch truncated, hand-broken
// and mislabelled files; what a file draws is the decoder's business.
#include <string>
#include <string_view>

namespace zentik::lint {

// "" when `text` is well-formed XML whose root element is `root` (any root when empty);
// otherwise the first problem, with its line ("line 12: </g> closes <path>").
std::string CheckXml(std::string_view text, std::string_view root = {});

// "" when `bytes` look like a whole PNG file; otherwise what is wrong with them.
std::string CheckPng(std::string_view bytes);

}  // namespace zentik::lint
