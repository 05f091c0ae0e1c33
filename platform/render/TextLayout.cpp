// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/render/TextLayout.hpp"

#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/render/Fonts.hpp"

namespace zentik {

namespace {

// Turns tagged text into styled spans, and spans into positioned pieces of lines. ParseRichText
// cuts a string at the tags it recognises. LayoutText cuts spans into tokens, gathers the tokens
// into lines, then merges each line's tokens back into one piece per span and aligns them. FitText
// runs LayoutText at different pixel sizes until the block fits its box. A token carries the index
// of its span, so colour and link are looked up only when the pieces are built.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Six digits leave alpha at the 1 that `v` starts with; eight set it too. "FF8000" gives 1,
// 128/255 (about 0.5) and 0. One character that is no hex digit rejects the whole value.
std::optional<Color> ParseHex(std::string_view hex) {
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    float v[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        const int hi = HexDigit(hex[2 * i]), lo = HexDigit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        v[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{v[0], v[1], v[2], v[3]};
}

struct NamedColor {
    const char* name;
    Color color;
};
// The names children's texts use; the same set as common rich-text engines, and a few more.
const NamedColor kNames[] = {
    {"black", {0, 0, 0, 1}},
    {"white", {1, 1, 1, 1}},
    {"red", {1, 0, 0, 1}},
    {"green", {0, 0.5f, 0, 1}},
    {"lime", {0, 1, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"yellow", {1, 0.92f, 0.016f, 1}},
    {"orange", {1, 0.5f, 0, 1}},
    {"purple", {0.63f, 0.13f, 0.94f, 1}},
    {"pink", {1, 0.75f, 0.8f, 1}},
    {"brown", {0.65f, 0.16f, 0.16f, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"grey", {0.5f, 0.5f, 0.5f, 1}},
    {"gray", {0.5f, 0.5f, 0.5f, 1}},
    {"navy", {0, 0, 0.5f, 1}},
};

// Strips one pair of equal quotes. The size test keeps a single quote character from counting as
// both the opening and the closing one.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

}  // namespace

// Names match in any letter case, since a lower-cased copy is compared with the table. The cast to
// unsigned char is needed because std::tolower is undefined for negative values.
std::optional<Color> ParseTagColor(std::string_view name) {
    name = Unquote(name);
    if (!name.empty() && name[0] == '#') return ParseHex(name.substr(1));
    std::string lower(name);
    for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& n : kNames)
        if (lower == n.name) return n.color;
    return std::nullopt;
}

// Collects plain text in `run` and closes it into a span at each recognised tag.
// "a<#FF0000>b</color>c" gives three spans: "a" without colour, "b" in red, "c" without colour.
std::vector<TextSpan> ParseRichText(std::string_view s) {
    std::vector<TextSpan> out;
    std::vector<Color> colors;  // open colour tags, innermost last
    std::vector<std::string> links;
    std::string run;
    // Takes its style from the tops of the two stacks, so it has to run before a tag pushes or
    // pops; otherwise the text before the tag would get the style after it.
    auto flush = [&] {
        if (run.empty()) return;
        TextSpan span{std::move(run), colors.empty() ? std::nullopt : std::optional<Color>(colors.back()),
                      links.empty() ? std::string() : links.back()};
        run.clear();
        // Tags with nothing between them leave neighbours of equal style: "a<color=red></color>b"
        // becomes the single span "ab".
        if (!out.empty() && out.back().color == span.color && out.back().link == span.link)
            out.back().text += span.text;
        else
            out.push_back(std::move(span));
    };
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] != '<') {
            run += s[i++];
            continue;
        }
        const size_t close = s.find('>', i + 1);
        if (close == std::string_view::npos) {  // a lone "<": text
            run += s[i++];
            continue;
        }
        const std::string_view tag = s.substr(i + 1, close - i - 1);
        bool known = true;
        std::optional<Color> c;
        if (tag == "/color") {
            flush();
            if (!colors.empty()) colors.pop_back();
        } else if (tag == "/link") {
            flush();
            if (!links.empty()) links.pop_back();
        } else if (!tag.empty() && tag[0] == '#' && (c = ParseHex(tag.substr(1)))) {
            flush();
            colors.push_back(*c);
        } else if (tag.starts_with("color=") && (c = ParseTagColor(tag.substr(6)))) {
            flush();
            colors.push_back(*c);
        } else if (tag.starts_with("link=") && !Unquote(tag.substr(5)).empty()) {
            // An empty id is not accepted as a link, because "" in a span means outside links; the
            // tag is then shown as written.
            flush();
            links.emplace_back(Unquote(tag.substr(5)));
        } else {
            known = false;
        }
        // Only the "<" is taken as text, not everything up to ">", so a real tag further on is
        // still found: in "a < b <#00FF00>c" the first "<" pairs with the last ">", fails, and the
        // colour tag is read later.
        if (!known) {
            run += s[i++];
            continue;
        }
        i = close + 1;
    }
    flush();
    return out;
}

namespace {
// `text` is empty for Break and Wrap, which only end a line. `span` is the index into the list of
// spans given to Tokenise.
struct Token {
    std::string text;
    size_t span;
    enum Kind { Word, Space, Break, Wrap } kind;  // Wrap: a long word broken across lines
};

std::vector<Token> Tokenise(const std::vector<TextSpan>& spans) {
    std::vector<Token> tokens;
    for (size_t si = 0; si < spans.size(); ++si) {
        const std::string& t = spans[si].text;
        size_t i = 0;
        while (i < t.size()) {
            if (t[i] == '\n') {
                tokens.push_back({"", si, Token::Break});
                ++i;
            } else if (t[i] == ' ' || t[i] == '\t') {
                size_t j = i;
                while (j < t.size() && (t[j] == ' ' || t[j] == '\t')) ++j;
                // Each tab becomes one space, so a run keeps its count of characters but not its
                // tabs.
                tokens.push_back({std::string(j - i, ' '), si, Token::Space});
                i = j;
            } else {
                size_t j = i;
                while (j < t.size() && t[j] != ' ' && t[j] != '\t' && t[j] != '\n') ++j;
                tokens.push_back({t.substr(i, j - i), si, Token::Word});
                i = j;
            }
        }
    }
    return tokens;
}

// UTF-8 continuation bytes have the top bits 10. "é" is C3 A9: A9 & C0 is 80, so A9 belongs to the
// character that C3 starts.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The byte after the UTF-8 character that starts at `i`.
size_t NextChar(const std::string& s, size_t i) {
    // Steps at least one byte, even if `i` stands on a stray continuation byte, so loops built on
    // this always advance.
    ++i;
    while (i < s.size() && IsContinuation(s[i])) ++i;
    return i;
}

// Words wider than maxWidth in pieces that fit, one letter a line at the least.
std::vector<Token> BreakLongWords(std::vector<Token> tokens, int px, bool bold, float maxWidth) {
    std::vector<Token> out;
    for (Token& tok : tokens) {
        if (tok.kind != Token::Word || static_cast<float>(fonts::Width(tok.text, px, bold)) <= maxWidth) {
            out.push_back(std::move(tok));
            continue;
        }
        for (size_t start = 0; start < tok.text.size();) {
            // The first character is taken without measuring, which guarantees progress when even
            // one letter is wider than the line. With letters 10 wide and maxWidth 25, "abcde"
            // becomes "ab", "cd" and "e".
            size_t end = NextChar(tok.text, start);
            for (size_t next; end < tok.text.size(); end = next) {
                next = NextChar(tok.text, end);
                if (static_cast<float>(fonts::Width(std::string_view(tok.text).substr(start, next - start), px, bold)) >
                    maxWidth)
                    break;
            }
            // The Wrap goes between pieces, not before the first, so the start of a long word may
            // still follow other words on its line if it fits there.
            if (start > 0) out.push_back({"", tok.span, Token::Wrap});
            out.push_back({tok.text.substr(start, end - start), tok.span, Token::Word});
            start = end;
        }
    }
    return out;
}

using TokenLine = std::vector<Token>;

void TrimTrailingSpaces(TokenLine& line) {
    while (!line.empty() && line.back().kind == Token::Space) line.pop_back();
}

// A line's width as it will be drawn: its tokens merged into runs of one span.
float LineWidth(const TokenLine& line, int px, bool bold) {
    float width = 0;
    for (size_t i = 0; i < line.size();) {
        std::string text;
        // Joins tokens of one span before measuring, as LayoutText does for its pieces, so both
        // arrive at the same width.
        for (const size_t span = line[i].span; i < line.size() && line[i].span == span; ++i) text += line[i].text;
        width += static_cast<float>(fonts::Width(text, px, bold));
    }
    return width;
}

// The last line kept of a cut text: letters go from its end until "…" fits after them.
void EndWithEllipsis(TokenLine& line, int px, bool bold, float maxWidth) {
    static const std::string kEllipsis = "\u2026";
    TrimTrailingSpaces(line);
    // An empty line has no token to take a style from, so the ellipsis uses span 0. That span
    // exists: a line is cut only after a second one was begun, which takes a token.
    const size_t span = line.empty() ? 0 : line.back().span;
    auto withEllipsis = [&] {
        TokenLine l = line;
        l.push_back({kEllipsis, l.empty() ? span : l.back().span, Token::Word});
        return l;
    };
    // Measures again with the ellipsis in place after each letter removed. The loop also stops at
    // an empty line, so the ellipsis then stands alone even if it is wider than maxWidth.
    while (maxWidth > 0 && !line.empty() && LineWidth(withEllipsis(), px, bold) > maxWidth) {
        std::string& t = line.back().text;
        // Walks back to the character's first byte, so that a multi-byte letter goes as a whole
        // and the text stays valid UTF-8.
        size_t last = t.size() - 1;
        while (last > 0 && IsContinuation(t[last])) --last;
        t.erase(last);
        if (t.empty()) line.pop_back();
        TrimTrailingSpaces(line);
    }
    line = withEllipsis();
}
}  // namespace

TextBlock LayoutText(const std::vector<TextSpan>& spans, int px, bool bold, float maxWidth, TextAlign align,
                     const LayoutLimits& limits) {
    TextBlock block;
    block.px = px;
    if (px <= 0) return block;
    const fonts::Metrics m = fonts::GetMetrics(px, bold);
    std::vector<Token> tokens = Tokenise(spans);
    if (limits.breakWords && maxWidth > 0) tokens = BreakLongWords(std::move(tokens), px, bold, maxWidth);

    // Lines of tokens; a word that would overflow starts a new line, spaces at a break vanish.
    std::vector<TokenLine> lines(1);
    float lineWidth = 0;
    bool wrapped = false;  // the current line began at a wrap, not at a "\n"
    for (const Token& tok : tokens) {
        if (tok.kind == Token::Break || tok.kind == Token::Wrap) {
            lines.emplace_back();
            lineWidth = 0;
            wrapped = tok.kind == Token::Wrap;
            continue;
        }
        const float w = static_cast<float>(fonts::Width(tok.text, px, bold));
        // With maxWidth 100, a word of 60, a space of 10 and a word of 40 make 110, so the second
        // word moves down. The test for an empty line keeps an overlong word from leaving a blank
        // line above itself.
        if (tok.kind == Token::Word && maxWidth > 0 && lineWidth + w > maxWidth && !lines.back().empty()) {
            TrimTrailingSpaces(lines.back());
            lines.emplace_back();
            lineWidth = 0;
            wrapped = true;
        }
        // Spaces after a "\n" or at the start of the text are kept as indentation; only those
        // following a wrap are dropped.
        if (tok.kind == Token::Space && wrapped && lines.back().empty()) continue;
        lines.back().push_back(tok);
        lineWidth += w;
    }
    // A negative maxLines means no limit. Zero removes all lines, and then there is no last line
    // to put the ellipsis on.
    if (limits.maxLines >= 0 && lines.size() > static_cast<size_t>(limits.maxLines)) {
        lines.resize(static_cast<size_t>(limits.maxLines));
        if (!lines.empty()) EndWithEllipsis(lines.back(), px, bold, maxWidth);
        block.cut = true;
    }

    // Pieces: the tokens of a line merged by span, measured as they will be drawn.
    struct Line {
        std::vector<TextPiece> pieces;
        float width = 0;
    };
    std::vector<Line> laid;
    for (auto& line : lines) {
        TrimTrailingSpaces(line);
        Line l;
        for (size_t i = 0; i < line.size();) {
            const size_t span = line[i].span;
            std::string text;
            for (; i < line.size() && line[i].span == span; ++i) text += line[i].text;
            TextPiece p;
            p.width = static_cast<float>(fonts::Width(text, px, bold));
            p.height = static_cast<float>(m.height);
            // The width so far is the piece's left edge; adding its own width afterwards sets
            // pieces side by side.
            p.x = l.width;
            p.text = std::move(text);
            p.color = spans[span].color;
            p.link = spans[span].link;
            l.width += p.width;
            l.pieces.push_back(std::move(p));
        }
        block.width = std::max(block.width, l.width);
        laid.push_back(std::move(l));
    }
    // Without a maximum width, lines are aligned against the widest one. In a box of 200, a line
    // of 120 shifts by 40 when centred and by 80 when right-aligned.
    const float boxWidth = maxWidth > 0 ? maxWidth : block.width;
    for (size_t li = 0; li < laid.size(); ++li) {
        Line& l = laid[li];
        float shift = 0;
        if (align == TextAlign::Center) shift = (boxWidth - l.width) / 2;
        if (align == TextAlign::Right) shift = boxWidth - l.width;
        for (auto& p : l.pieces) {
            p.x += shift;
            p.y = static_cast<float>(li) * static_cast<float>(m.lineSkip);
            block.pieces.push_back(std::move(p));
        }
    }
    // Line skips count between lines only, and the last adds its full height: three lines with
    // skip 30 and height 26 make 86. Empty text still has one line, so it is one line high.
    block.height = laid.empty() ? 0
                                : static_cast<float>(laid.size() - 1) * static_cast<float>(m.lineSkip) +
                                      static_cast<float>(m.height);
    return block;
}

TextBlock FitText(const std::vector<TextSpan>& spans, int maxPx, int minPx, bool bold, float boxWidth, float boxHeight,
                  TextAlign align) {
    // std::clamp needs its lower bound not above its upper one, hence the inner max for a maxPx
    // below 1.
    minPx = std::clamp(minPx, 1, std::max(1, maxPx));
    // Half a pixel of slack: widths are whole pixels, the box need not be.
    auto fits = [&](const TextBlock& b) { return b.width <= boxWidth + 0.5f && b.height <= boxHeight + 0.5f; };
    TextBlock block = LayoutText(spans, maxPx, bold, boxWidth, align);
    if (maxPx <= 0 || fits(block)) return block;
    // The largest size that fits, by halving: a smaller font never needs more room (wrapping
    // can break that by a line now and then; the search then settles a little lower).
    std::optional<TextBlock> best;
    // maxPx has already failed, so the search ends one below it. From 10 to 19, if sizes up to 15
    // fit, it tries 14, 17, 15 and 16 and keeps 15.
    for (int lo = minPx, hi = maxPx - 1; lo <= hi;) {
        const int mid = lo + (hi - lo) / 2;
        TextBlock b = LayoutText(spans, mid, bold, boxWidth, align);
        if (fits(b)) {
            best = std::move(b);
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    if (best) return std::move(*best);
    const fonts::Metrics m = fonts::GetMetrics(minPx, bold);
    // The first line needs the font's height and each further one a line skip. A box 50 high with
    // height 20 and skip 24 holds 1 + 30.5 / 24, cut to 2 lines.
    const int lines = boxHeight + 0.5f < static_cast<float>(m.height)
                          ? 0
                          : 1 + static_cast<int>((boxHeight + 0.5f - static_cast<float>(m.height)) /
                                                 static_cast<float>(std::max(1, m.lineSkip)));
    return LayoutText(spans, minPx, bold, boxWidth, align, {.breakWords = true, .maxLines = lines});
}

}  // namespace zentik
