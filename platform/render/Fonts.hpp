#pragma once
// The game's font (Andika, regular and bold) as sizes and widths for laying out text; the
// glyphs are drawn by platform/sdl. Sizes are whole pixels on the screen.
#include <string_view>

namespace zentik::fonts {

struct Metrics {
    int height = 0;    // of a rendered line
    int lineSkip = 0;  // from one baseline to the next
};

Metrics GetMetrics(int px, bool bold);
// The width in pixels of the text drawn on one line (UTF-8; missing glyphs count as the
// font's replacement box).
int Width(std::string_view utf8, int px, bool bold);

}  // namespace zentik::fonts
