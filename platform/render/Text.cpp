// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/render/Text.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Pointer.hpp"
#include "platform/render/Fonts.hpp"
#include "platform/render/Image.hpp"

namespace zentik {

// Lays text out in whole screen pixels, draws it run by run, and finds which run a pointer is on.
// Place is the common first step: it fetches the frame, refreshes the cached layout if an input
// changed, and gives the origin and scale that drawing, tap tests and link lookup share. The
// layout counts pixels downwards from its top-left, while the canvas frame has y upwards, so each
// user flips y. A click on a RichText link ends in the bindings, which receive the link's id in
// place of a fixed argument.
ZENTIK_REGISTER(Text) {
    t.field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("bold", &Text::bold)
        .field("raycastTarget", &Text::raycastTarget)
        .field("bestFit", &Text::bestFit)
        .field("minFontSize", &Text::minFontSize)
        .field("outlineColor", &Text::outlineColor)
        .field("outlineWidth", &Text::outlineWidth)
        .method("SetText", &Text::SetText);
}

ZENTIK_REGISTER(RichText) { t.field("onLinkClick", &RichText::onLinkClick); }

// Anything that is not a string becomes "" and so fails like an unknown word; `out` is assigned
// only for the three known ones.
void FieldCodec<TextAlign>::Read(const nlohmann::json& j, TextAlign& out, LoadContext& ctx) {
    const std::string v = j.is_string() ? j.get<std::string>() : "";
    if (v == "left")
        out = TextAlign::Left;
    else if (v == "center")
        out = TextAlign::Center;
    else if (v == "right")
        out = TextAlign::Right;
    else
        ctx.Fail("expected \"left\", \"center\" or \"right\"");
}

namespace {
// Font sizes in whole pixels, the screen's own: the glyphs are then copied without scaling.
int FontPixels(float screenPx) { return std::clamp(static_cast<int>(std::lround(screenPx)), 4, 512); }

template <class B>
void ReadValueBinding(const nlohmann::json& j, B& out, LoadContext& ctx, nlohmann::json sample, const char* what) {
    if (j.is_object() && j.contains("arg"))
        ctx.Fail(std::string("this binding's argument is ") + what + "; leave out \"arg\"");
    // Checked like a binding that passes a value of the sender's kind.
    nlohmann::json withArg = j;
    // Indexing by key throws on an array or a string and would turn null into an object, so
    // anything but an object goes on to the Binding reader unaltered.
    if (withArg.is_object()) withArg["arg"] = std::move(sample);
    // The sample argument stays in `arg` (the check runs once every object exists); it is
    // never sent: InvokeWith passes the real value.
    FieldCodec<Binding>::Read(withArg, out, ctx);
}

// Each target is fetched just before its own call, and a null one is passed over in silence. A
// missing method only logs a warning, so the remaining bindings still run.
template <class B>
void InvokeEach(const std::vector<B>& bindings, const MessageArg& value) {
    const std::vector<B> copy = bindings;  // a bound method may change the list
    for (const auto& b : copy)
        if (GameObject* o = b.target.get())
            if (!o->SendMessage(b.method, value))
                LogWarning("binding: '" + o->path() + "' has no method '" + b.method + "'");
}
}  // namespace

void FieldCodec<TextBinding>::Read(const nlohmann::json& j, TextBinding& out, LoadContext& ctx) {
    ReadValueBinding(j, out, ctx, "", "the link's id");
}
// The sample's JSON type is what counts, an integer here and a string for a link's id; its value
// is never delivered.
void FieldCodec<IntBinding>::Read(const nlohmann::json& j, IntBinding& out, LoadContext& ctx) {
    ReadValueBinding(j, out, ctx, nlohmann::json(int{0}), "the new value");
}
void InvokeWith(const std::vector<TextBinding>& bindings, const MessageArg& value) { InvokeEach(bindings, value); }
void InvokeWith(const std::vector<IntBinding>& bindings, const MessageArg& value) { InvokeEach(bindings, value); }

// Fills `out` for the current frame and text, or returns false when there is no frame or the size
// is unusable. `out.block` points into this component's own cache, so a later Place that lays out
// anew changes what it shows.
bool Text::Place(Placed& out) const {
    if (!ComputeUiFrame(gameObject(), out.frame)) return false;
    const float ppu = out.frame.pixelsPerUnitY();
    if (ppu < 1e-3f || fontSize <= 0) return false;
    const int px = FontPixels(fontSize * ppu);
    // Taken from the rounded size so that the text keeps its size in units: 10.25 units at 2
    // pixels each is 20.5, drawn at 21 pixels of about 0.488 units. If the size was capped at 512
    // pixels, each pixel simply covers more.
    out.unitsPerPixel = fontSize / static_cast<float>(px);
    const float width = (out.frame.max.x - out.frame.min.x) / out.unitsPerPixel;
    // Only a fitted text depends on the height and the smallest size.
    const float height = bestFit ? (out.frame.max.y - out.frame.min.y) / out.unitsPerPixel : -1;
    // Capped by `px` so that the smallest size never exceeds the largest one given to FitText.
    const int minPx = bestFit ? std::min(px, FontPixels(minFontSize * ppu)) : -1;
    // Each input of the layout must be compared here and stored below, or a change to it would
    // leave the old layout on screen. Switching `bestFit` is noticed through `minPx`: -1 without
    // fitting, at least 4 with it.
    if (text != blockText_ || px != blockPx_ || width != blockWidth_ || height != blockHeight_ ||
        minPx != blockMinPx_ || bold != blockBold_ || alignment != blockAlign_) {
        block_ = bestFit ? FitText(Spans(), px, minPx, bold, width, height, alignment)
                         : LayoutText(Spans(), px, bold, width, alignment);
        blockText_ = text;
        blockPx_ = px;
        blockWidth_ = width;
        blockHeight_ = height;
        blockMinPx_ = minPx;
        blockBold_ = bold;
        blockAlign_ = alignment;
    }
    // Fitting may settle on fewer pixels than `px`. The scale still comes from `px`, so the fitted
    // text really gets smaller: 30 pixels out of 40, for a font size of 40, stand 30 units high.
    out.px = block_.px;
    out.block = &block_;
    const Vec2 mid = out.frame.center();
    // Centres the block vertically: with the middle at 0 and a block 40 units high the top lies at
    // 20. Horizontal alignment is already in the pieces' x.
    out.origin = {out.frame.min.x, mid.y + block_.height * out.unitsPerPixel * 0.5f};
    return true;
}

void Text::CollectDrawItems(DrawList& list) const {
    if (color.a <= 0 || text.empty()) return;
    Placed p;
    if (!Place(p)) return;
    const float u = p.unitsPerPixel;
    for (const TextPiece& piece : p.block->pieces) {
        if (piece.text.empty() || piece.width <= 0) continue;
        const float x0 = p.origin.x + piece.x * u, x1 = x0 + piece.width * u;
        // Both subtract because a piece's y grows downwards; y0 is the upper edge and y1 the
        // lower.
        const float y0 = p.origin.y - piece.y * u, y1 = y0 - piece.height * u;
        DrawItem item = list.Fresh();
        item.layer = 1;
        item.sortingOrder = p.frame.canvas->sortingOrder;
        item.text = piece.text;
        item.fontPx = p.px;
        item.bold = bold;
        Color c = color;
        // A run's own colour replaces the text's, but its alpha is still multiplied, so fading the
        // text fades coloured runs too.
        if (piece.color) c = {piece.color->r, piece.color->g, piece.color->b, piece.color->a * color.a};
        // The outline goes into the run's own raster, one picture with its ring (the renderer
        // draws the ring under the letters); the quad grows by the ring on every side.
        float ring = 0;
        if (outlineWidth > 0 && outlineColor.a > 0) {
            // A thin outline still gets one pixel. `ring` is then computed back from the whole
            // pixels, so that the quad grows by exactly what the raster does.
            item.outlinePx = std::max(1, static_cast<int>(std::lround(outlineWidth / u)));
            item.outlineColor = outlineColor;
            ring = static_cast<float>(item.outlinePx) * u;
        }
        Vec2 corners[4];
        UiCorners(p.frame, {x0 - ring, y1 - ring}, {x1 + ring, y0 + ring}, corners);
        AppendQuad(item, corners, c);
        list.Add(std::move(item));
    }
}

std::vector<Text::Rect> Text::HitRects(const Placed& p) const {
    // Where the letters are drawn (outline and all), not the whole element: a big digit takes
    // taps on its ink and leaves the rest of its line, the room above and below the glyph, to
    // what lies beneath.
    std::vector<Rect> out;
    const float u = p.unitsPerPixel, ring = std::max(0.0f, outlineWidth);
    for (const TextPiece& piece : p.block->pieces) {
        if (piece.width <= 0) continue;
        fonts::Ink ink{0, 0, static_cast<int>(std::ceil(piece.width)), static_cast<int>(std::ceil(piece.height))};
        // Replaces the full piece box with the ink's; a run that leaves no ink, such as a lone
        // space, then drops out below.
        if (InkShaped()) ink = fonts::InkBox(piece.text, p.px, bold);
        if (ink.empty()) continue;
        const float x0 = p.origin.x + (piece.x + static_cast<float>(ink.x0)) * u - ring;
        const float x1 = p.origin.x + (piece.x + static_cast<float>(ink.x1)) * u + ring;
        // The ink's y runs downwards too, so its top `y0` gives the upper edge `y1` here.
        const float y1 = p.origin.y - (piece.y + static_cast<float>(ink.y0)) * u + ring;
        const float y0 = p.origin.y - (piece.y + static_cast<float>(ink.y1)) * u - ring;
        out.push_back({{x0, y0}, {x1, y1}});
    }
    return out;
}

bool Text::TakesTaps() const { return raycastTarget && color.a > 0 && !text.empty(); }

bool Text::HitTest(const PointerEvent& e) const {
    Placed p;
    Vec2 local;
    // The order matters: Place has to fill `p` before its frame can convert the point.
    if (!TakesTaps() || !Place(p) || !p.frame.ToLocal(e.screen, local)) return false;
    for (const Rect& r : HitRects(p))
        if (local.x >= r.min.x && local.x <= r.max.x && local.y >= r.min.y && local.y <= r.max.y) return true;
    return false;
}

// The box around all hit rectangles, including gaps between them that HitTest refuses. With no
// rectangle it returns false and leaves `out` alone.
bool Text::ScreenBounds(ScreenBox& out) const {
    Placed p;
    if (!TakesTaps() || !Place(p)) return false;
    bool any = false;
    for (const Rect& r : HitRects(p)) {
        Vec2 corners[4];
        UiCorners(p.frame, r.min, r.max, corners);
        const ScreenBox box = ScreenBox::Around(corners, 4);
        out = any ? out.Union(box) : box;
        any = true;
    }
    return any;
}

// Aims at the letters, which may lie far from the middle of a wide element; text that takes no
// taps falls back to the element's centre.
Vec2 Text::ScreenCenter() const {
    ScreenBox box;
    return ScreenBounds(box) ? box.center() : UiScreenCenter(gameObject());
}

HitOrder Text::hitOrder() const { return UiHitOrder(gameObject()); }

std::string RichText::LinkAt(Vec2 screen) const {
    Placed p;
    Vec2 local;
    if (!Place(p) || !p.frame.ToLocal(screen, local)) return "";
    // Undoes the drawing's scaling and flip: with the origin at (-100, 20) and 0.5 units per
    // pixel, the local point (-90, 10) is block pixel (20, 20). The whole piece box counts here,
    // not just its ink.
    const float bx = (local.x - p.origin.x) / p.unitsPerPixel, by = (p.origin.y - local.y) / p.unitsPerPixel;
    for (const TextPiece& piece : p.block->pieces)
        if (!piece.link.empty() && bx >= piece.x && bx <= piece.x + piece.width && by >= piece.y &&
            by <= piece.y + piece.height)
            return piece.link;
    return "";
}

void RichText::OnPointerClick(const PointerEvent& e) {
    // A copy of the id, so a bound method that changes the text cannot alter it during the calls.
    const std::string link = LinkAt(e.screen);
    if (!link.empty()) InvokeWith(onLinkClick, link);
}

}  // namespace zentik
