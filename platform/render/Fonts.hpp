// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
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

// Where the glyphs leave ink on a line drawn at (0, 0): pixels from the line's top-left, y
// down, within the line's `Width` by `height`. A digit's ink is far smaller than its line (the
// line holds the accents above and the descenders below). Without the font: the whole line.
struct Ink {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};
Ink InkBox(std::string_view utf8, int px, bool bold);

}  // namespace zentik::fonts
