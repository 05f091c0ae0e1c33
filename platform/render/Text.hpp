// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// User-interface text in the game's font (Andika: Latin and Cyrillic), laid out in its
// RectTransform's rectangle: lines break at "\n" and between words to fit the width, each
// line aligned left, centre or right, the block centred vertically. `fontSize` is in canvas
// pixels; the glyphs are drawn at the screen's own pixel size, so text stays sharp. With
// `bestFit` a text too long for its rectangle is set smaller, down to `minFontSize`, and never
// drawn outside the rectangle (FitText).
//
// A Text does not take taps by default (a button's label must not catch the button's taps);
// a RichText does, for its links.
#include <string>
#include <vector>

#include "platform/core/Binding.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Canvas.hpp"
#include "platform/render/Graphic.hpp"
#include "platform/render/TextLayout.hpp"

namespace zentik {

template <>
struct FieldCodec<TextAlign> {
    static void Read(const nlohmann::json& j, TextAlign& out, LoadContext& ctx);
};

class Text : public Graphic, public PointerTarget {
    ZENTIK_COMPONENT(Text, Graphic)
public:
    std::string text;
    float fontSize = 48;
    TextAlign alignment = TextAlign::Center;
    bool bold = false;
    bool raycastTarget = false;
    bool bestFit = false;
    float minFontSize = 24;  // canvas pixels, with bestFit
    // A ring of `outlineColor` around every glyph, `outlineWidth` thick in the text's own units
    // (as `fontSize`); 0 draws none. It keeps a light colour readable on a light background.
    Color outlineColor{0, 0, 0, 1};
    float outlineWidth = 0;

    void SetText(std::string value) { text = std::move(value); }

    void CollectDrawItems(DrawList& list) const override;
    bool HitTest(const PointerEvent& e) const override;
    HitOrder hitOrder() const override;
    // A tap aimed at a text lands on the middle of its ink.
    Vec2 ScreenCenter() const override;
    bool ScreenBounds(ScreenBox& out) const override;

    // The text as laid out at the current screen size, and where it sits: `frame` is the
    // element's frame, `px` the font's pixel size (smaller than fontSize's when bestFit shrank
    // it), `unitsPerPixel` element units per layout pixel, `origin` the block's top-left in
    // element units. False when the object is not on a canvas.
    struct Placed {
        UiFrame frame;
        int px = 0;
        float unitsPerPixel = 1;
        Vec2 origin{0, 0};
        const TextBlock* block = nullptr;
    };
    bool Place(Placed& out) const;

protected:
    virtual std::vector<TextSpan> Spans() const { return {TextSpan{text, std::nullopt, ""}}; }
    // Whether taps land on the glyphs' ink (a digit) or on the whole line (a link, read as a line).
    virtual bool InkShaped() const { return true; }

private:
    struct Rect {
        Vec2 min, max;
    };
    bool TakesTaps() const;
    // The rectangles that take taps, in element units.
    std::vector<Rect> HitRects(const Placed& p) const;
    // The last layout, kept while nothing it depends on changes.
    mutable TextBlock block_;
    mutable std::string blockText_;
    mutable int blockPx_ = -1;
    mutable float blockWidth_ = -1;
    mutable float blockHeight_ = -1;  // and the smallest size, with bestFit
    mutable int blockMinPx_ = -1;
    mutable bool blockBold_ = false;
    mutable TextAlign blockAlign_ = TextAlign::Center;
};

// A binding that receives the sender's value as its argument: the id of a tapped link (a
// text), or the new state of a check box (0 or 1, or a true/false method). The scene gives
// target and method only.
struct TextBinding : Binding {};
struct IntBinding : Binding {};

template <>
struct FieldCodec<TextBinding> {
    static void Read(const nlohmann::json& j, TextBinding& out, LoadContext& ctx);
};
template <>
struct FieldCodec<IntBinding> {
    static void Read(const nlohmann::json& j, IntBinding& out, LoadContext& ctx);
};
// Runs each binding's method on its target with `value` as the argument.
void InvokeWith(const std::vector<TextBinding>& bindings, const MessageArg& value);
void InvokeWith(const std::vector<IntBinding>& bindings, const MessageArg& value);

// Text with inline colours and links (see TextLayout.hpp for the tags). A tap on a link runs
// `onLinkClick` with the link's id.
class RichText : public Text {
    ZENTIK_COMPONENT(RichText, Text)
public:
    RichText() { raycastTarget = true; }
    std::vector<TextBinding> onLinkClick;

    // The id of the link under a screen point, or "".
    std::string LinkAt(Vec2 screen) const;
    void OnPointerClick(const PointerEvent& e) override;

protected:
    std::vector<TextSpan> Spans() const override { return ParseRichText(text); }
    bool InkShaped() const override { return false; }
};

}  // namespace zentik
