// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/render/Canvas.hpp"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <unordered_map>

#include "platform/core/Registry.hpp"
#include "platform/core/World.hpp"

namespace zentik {

// Works out where each user-interface element lies on the screen and answers hit tests, bounds and
// drawing order from that. ComputeUiFrame climbs from an object to the nearest enabled Canvas,
// then builds the frames on the way back down, each from its parent's rectangle and matrix. The Ui
// functions for containment, bounds and centre compute such a frame afresh and query it. Only the
// component lookups are kept between calls, in a cache that lasts as long as the world's tree
// version.
ZENTIK_REGISTER(Canvas) {
    t.field("referenceResolution", &Canvas::referenceResolution).field("sortingOrder", &Canvas::sortingOrder);
}

ZENTIK_REGISTER(FingerSized) { t.field("targetSize", &FingerSized::targetSize); }

ZENTIK_REGISTER(RectTransform) {
    t.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("size", &RectTransform::size);
}

float Canvas::scale() const {
    const float ref = referenceResolution.y > 0 ? referenceResolution.y : 1080.0f;
    return static_cast<float>(world().screen().height) / ref;
}

Vec2 Canvas::size() const {
    // A screen of height 0 gives scale 0; the width is then 0 instead of a division by zero.
    const float s = scale();
    return {s > 0 ? static_cast<float>(world().screen().width) / s : 0.0f, referenceResolution.y};
}

Vec2 UiFrame::ToScreen(Vec2 local) const {
    const glm::vec4 p = toScreen * glm::vec4(local.x, local.y, 0, 1);
    return {p.x, p.y};
}

// Solves the two equations by Cramer's rule. With ax (0.5, 0), ay (0, -0.5) and origin (0, 540),
// the screen point (100, 440) gives d (100, -100), det -0.25 and the element point (200, 200).
bool UiFrame::ToLocal(Vec2 screen, Vec2& local) const {
    // Orthographic: the screen point is origin + ax * x + ay * y for the element point (x, y).
    const Vec2 ax(toScreen[0]), ay(toScreen[1]), o(toScreen[3]);
    const float det = ax.x * ay.y - ax.y * ay.x;
    if (std::abs(det) < 1e-6f) return false;
    const Vec2 d = screen - o;
    local = {(d.x * ay.y - d.y * ay.x) / det, (ax.x * d.y - ax.y * d.x) / det};
    return true;
}

bool UiFrame::Contains(Vec2 screen) const {
    Vec2 p;
    return ToLocal(screen, p) && p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
}

// The length of the matrix column is free of the y flip's sign and of any rotation.
float UiFrame::pixelsPerUnitY() const { return glm::length(Vec3(toScreen[1])); }
float UiFrame::pixelsPerUnitX() const { return glm::length(Vec3(toScreen[0])); }

namespace {
// The components that place an object on a canvas. Every element drawn asks for those of each of
// its parents, every frame: they are looked up once while the tree keeps its shape (the world's
// tree version; a component destroyed changes it, so no pointer here outlives its component).
struct UiParts {
    const Canvas* canvas = nullptr;
    const RectTransform* rect = nullptr;
    const FingerSized* sized = nullptr;
};
const UiParts& PartsOf(const GameObject& o) {
    static uint64_t version = 0;
    static std::unordered_map<const GameObject*, UiParts> parts;
    const uint64_t now = o.world().treeVersion();
    if (version != now) {
        parts.clear();
        version = now;
    }
    // Absent components are cached too, as null. References into an unordered_map survive later
    // insertions, so a caller may hold one while its parents are added.
    auto [it, fresh] = parts.try_emplace(&o);
    if (fresh) it->second = {o.GetComponent<Canvas>(), o.GetComponent<RectTransform>(), o.GetComponent<FingerSized>()};
    return it->second;
}
}  // namespace

bool ComputeUiFrame(const GameObject& o, UiFrame& out) {
    const UiParts& parts = PartsOf(o);
    // The nearest enabled canvas ends the climb, even one nested in another. A disabled canvas is
    // placed like any other element.
    if (const Canvas* canvas = parts.canvas; canvas && canvas->enabled()) {
        const float s = canvas->scale();
        const float h = static_cast<float>(o.world().screen().height);
        // Canvas pixels, y up from the bottom-left → screen pixels, y down from the top-left.
        out.toScreen = glm::scale(glm::translate(Mat4(1.0f), Vec3(0, h, 0)), Vec3(s, -s, 1));
        out.min = {0, 0};
        out.max = canvas->size();
        out.canvas = canvas;
        return true;
    }
    const GameObject* parent = o.parent();
    if (!parent) return false;
    UiFrame p;
    if (!ComputeUiFrame(*parent, p)) return false;

    Vec2 anchorMin{0, 0}, anchorMax{1, 1}, pivot{0.5f, 0.5f}, size{0, 0};
    if (const auto* rt = parts.rect) {
        anchorMin = rt->anchorMin;
        anchorMax = rt->anchorMax;
        pivot = rt->pivot;
        size = rt->size;
    }
    const Vec2 span = p.max - p.min;
    // The anchors' points in the parent's units. In a 1920 × 1080 parent, anchors at 0.5 meet at
    // (960, 540); with size 100 × 100 and localPosition (200, 0) the origin is (1160, 540) and the
    // rectangle runs from -50 to 50 on both axes.
    const Vec2 a0 = p.min + anchorMin * span, a1 = p.min + anchorMax * span;
    const Vec2 extent = (a1 - a0) + size;
    const Transform& t = o.transform;
    const Vec2 origin = a0 + (a1 - a0) * pivot + Vec2(t.localPosition);
    out.min = -pivot * extent;
    out.max = (Vec2(1, 1) - pivot) * extent;
    // Applied right to left: scale and rotation come before the move to the origin, while the
    // pivot is still at (0, 0), so both act about the pivot.
    out.toScreen = p.toScreen * glm::translate(Mat4(1.0f), Vec3(origin, 0)) * glm::mat4_cast(t.localRotation) *
                   glm::scale(Mat4(1.0f), t.localScale);
    out.canvas = p.canvas;
    if (const auto* sized = parts.sized; sized && sized->enabled() && sized->targetSize > 0) {
        const float need = o.world().screen().minTargetPixels();
        // Measured with the zoom of the parents already in the matrix, so nested FingerSized
        // elements add only what is still lacking. A target of 150 at 0.5 pixels per unit has 75;
        // if 90 are needed, zoom is 1.2.
        const float has = sized->targetSize * std::min(out.pixelsPerUnitX(), out.pixelsPerUnitY());
        float zoom = has > 0 && need > has ? need / has : 1.0f;
        const bool stretched = anchorMin != anchorMax;
        // The parent caps the growth: 1000 units wide in 1100 allows at most 1.1. An element
        // already larger than its parent stays at 1 and is not shrunk.
        if (!stretched && zoom > 1 && extent.x > 0 && extent.y > 0)
            zoom = std::max(1.0f, std::min({zoom, span.x / extent.x, span.y / extent.y}));
        if (zoom > 1) {
            out.toScreen = out.toScreen * glm::scale(Mat4(1.0f), Vec3(zoom, zoom, 1));
            // Dividing the rectangle cancels the zoom at its edges: 1200 units at zoom 1.2 become
            // 1000 and cover the same pixels, while children's fixed sizes grow by 1.2.
            if (stretched) {
                out.min /= zoom;
                out.max /= zoom;
            }
        }
    }
    return true;
}

HitOrder UiHitOrder(const GameObject& object, const Canvas& canvas) {
    // The element's place in the canvas's drawing order: a pre-order walk of the canvas.
    int index = 0, found = 0;
    std::vector<const GameObject*> stack{&canvas.gameObject()};
    while (!stack.empty()) {
        const GameObject* o = stack.back();
        stack.pop_back();
        if (o == &object) {
            found = index;
            break;
        }
        ++index;
        // Pushed last to first, so the first child is popped next and its whole subtree is counted
        // before its sibling.
        for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) stack.push_back(it->get());
    }
    // The canvas's order outweighs the place within it: the fourth object visited on a canvas of
    // order 2 gets 200003. An object not found counts as place 0.
    return {1, canvas.sortingOrder * 100000 + found, 0};
}

void UiCorners(const UiFrame& f, Vec2 min, Vec2 max, Vec2 out[4]) {
    out[0] = f.ToScreen({min.x, max.y});
    out[1] = f.ToScreen({max.x, max.y});
    out[2] = f.ToScreen({max.x, min.y});
    out[3] = f.ToScreen({min.x, min.y});
}

bool UiContains(const GameObject& object, Vec2 screen) {
    UiFrame f;
    return ComputeUiFrame(object, f) && f.Contains(screen);
}

HitOrder UiHitOrder(const GameObject& object) {
    UiFrame f;
    if (!ComputeUiFrame(object, f)) return {};
    return UiHitOrder(object, *f.canvas);
}

bool UiScreenBounds(const GameObject& object, ScreenBox& out) {
    UiFrame f;
    if (!ComputeUiFrame(object, f)) return false;
    Vec2 corners[4];
    UiCorners(f, f.min, f.max, corners);
    // All four corners are needed: on a rotated element, min and max alone do not bound it.
    out = ScreenBox::Around(corners, 4);
    return true;
}

Vec2 UiScreenCenter(const GameObject& object) {
    UiFrame f;
    return ComputeUiFrame(object, f) ? f.ToScreen(f.center()) : Vec2(0, 0);
}

}  // namespace zentik
