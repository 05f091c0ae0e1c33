// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Rich text and line layout, shared by Text and RichText.
//
// Tags (anything else between < and > is shown as written):
//   <#RRGGBB> or <#RRGGBBAA> … </color>     a colour
//   <color=red> or <color=#RRGGBB> … </color>
//   <link="id"> or <link=id> … </link>      a tappable span; RichText::LinkAt finds it
// Colours nest: </color> returns to the colour outside. Links nest with colours freely (a
// link may span several colours). A tag left open runs to the end of the text; a closing
// tag with nothing open is dropped.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.hpp"

namespace zentik {

struct TextSpan {
    std::string text;
    std::optional<Color> color;  // none: the component's colour
    std::string link;            // "" outside links
    bool operator==(const TextSpan&) const = default;
};

// The spans of a rich text, in order; neighbours of the same style are merged.
std::vector<TextSpan> ParseRichText(std::string_view text);
// A colour name of the rich-text tags (red, green, ...), or "#RRGGBB[AA]".
std::optional<Color> ParseTagColor(std::string_view name);

enum class TextAlign { Left, Center, Right };

// One piece of a laid out text: a run of one style on one line. Pixels, with the origin at
// the top-left of the text block and y down.
struct TextPiece {
    std::string text;
    std::optional<Color> color;
    std::string link;
    float x = 0, y = 0, width = 0, height = 0;
};

struct TextBlock {
    std::vector<TextPiece> pieces;
    float width = 0, height = 0;  // of the block: the widest line, the lines' height
    int px = 0;                   // the font's pixel size it was laid out at
    bool cut = false;             // lines were left out (the last one shown ends in "…")
};

// The last resorts of a text that must stay inside its box.
struct LayoutLimits {
    bool breakWords = false;  // a word wider than a line breaks between letters
    int maxLines = -1;        // more lines are left out, the last kept one ends in "…"; -1: any
};

// Breaks the spans into lines at "\n" and, when maxWidth > 0, between words so that lines
// fit (a word wider than a line stays whole unless `limits` break it); aligns each line within
// maxWidth (or within the widest line). Measures with the font at `px` pixels.
TextBlock LayoutText(const std::vector<TextSpan>& spans, int px, bool bold, float maxWidth, TextAlign align,
                     const LayoutLimits& limits = {});

// A text fitted into a box of boxWidth × boxHeight pixels, never spilling out of it: wrapped
// between words at `maxPx`; if the block is still too wide or too tall, laid out at the largest
// smaller size down to `minPx` at which it fits; at `minPx` long words break between letters,
// and the lines that still find no room are left out, the last shown ending in "…".
TextBlock FitText(const std::vector<TextSpan>& spans, int maxPx, int minPx, bool bold, float boxWidth, float boxHeight,
                  TextAlign align);

}  // namespace zentik
