// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/render/SpriteRenderer.hpp"

#include <algorithm>

#include "platform/core/World.hpp"
#include "platform/input/Pointer.hpp"
#include "platform/services/Camera.hpp"

namespace zentik {

// Draws a textured quad placed by its object's transform and tests pointers against it. boxSize
// settles the quad's size, and the corners, bounds, drawing and tap tests all build on it. Drawing
// works forward from the local quad to the world, while HitTest takes the pointer back into the
// quad's own plane. The tap side may use a larger box than the drawn one, and needs
// `raycastTarget` and a visible colour.
ZENTIK_REGISTER(SpriteRenderer) {
    t.field("sprite", &SpriteRenderer::sprite)
        .field("sortingOrder", &SpriteRenderer::sortingOrder)
        .field("size", &SpriteRenderer::size)
        .field("raycastTarget", &SpriteRenderer::raycastTarget)
        .field("fingerWide", &SpriteRenderer::fingerWide);
}

void SpriteRenderer::SetSprite(const std::string& path) { sprite = path; }

// For art of 200 by 100 a size of [0, 0] gives 2 by 1, [2, 0] gives 2 by 1 and [0, 3] gives 6 by
// 3. Two positive sides are used as they stand, even if they stretch the art. Without a sprite or
// a known art size the aspect is 1.
Vec2 SpriteRenderer::boxSize() const {
    if (size.x > 0 && size.y > 0) return size;
    float aspect = 1;
    if (!sprite.empty()) {
        const TextureSize n = texture_.Natural(world(), sprite.path);
        if (n.width > 0 && n.height > 0) aspect = static_cast<float>(n.width) / static_cast<float>(n.height);
    }
    if (size.x > 0) return {size.x, size.x / aspect};
    const float h = size.y > 0 ? size.y : 1.0f;
    return {h * aspect, h};
}

void SpriteRenderer::Corners(Vec3 out[4]) const { Corners(transform().localToWorld(), out); }

void SpriteRenderer::Corners(const Mat4& m, Vec3 out[4]) const {
    const Vec2 half = boxSize() * 0.5f;
    const Vec2 local[4] = {{-half.x, half.y}, {half.x, half.y}, {half.x, -half.y}, {-half.x, -half.y}};
    for (int i = 0; i < 4; ++i) out[i] = Vec3(m * glm::vec4(local[i], 0, 1));
}

// A turn or a mirroring can make any corner the smallest or largest, so all of them are compared.
Bounds SpriteRenderer::bounds() const {
    Vec3 c[4];
    Corners(c);
    Bounds b{c[0], c[0]};
    for (const Vec3& p : c) {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

void SpriteRenderer::CollectDrawItems(DrawList& list) const {
    if (color.a <= 0) return;
    // The object's placement, made once for the corners and the depth.
    const Mat4 m = transform().localToWorld();
    Vec3 c[4];
    Corners(m, c);
    DrawItem item = list.Fresh();
    item.layer = 0;
    item.sortingOrder = sortingOrder;
    item.depth = m[3].z;
    item.texture = sprite.empty() ? std::string() : texture_.Get(world(), sprite.path);
    // The size the art is seen at, before the projection flattens a turn: a card turning
    // about y keeps its raster.
    item.pixelWidth = static_cast<int>(glm::length(c[1] - c[0]) * list.pixelsPerUnit + 0.5f);
    // c[0] to c[3] is the left edge, measured in 3D like the top edge before it. Adding 0.5 before
    // the cast rounds to the nearest pixel.
    item.pixelHeight = static_cast<int>(glm::length(c[3] - c[0]) * list.pixelsPerUnit + 0.5f);
    // Dropping z is the whole orthographic projection here.
    const Vec2 corners[4] = {Vec2(c[0]), Vec2(c[1]), Vec2(c[2]), Vec2(c[3])};
    AppendQuad(item, corners, color);
    list.Add(std::move(item));
}

bool SpriteRenderer::ScreenBounds(ScreenBox& out) const {
    Camera* cam = world().mainCamera();
    if (!raycastTarget || color.a <= 0 || !cam) return false;
    // Has to be the same half size as in HitTest, or the reported box and the area that takes taps
    // would differ.
    const Vec2 half = fingerWide ? FingerWideHalf(*this, boxSize() * 0.5f) : boxSize() * 0.5f;
    const Mat4 m = transform().localToWorld();
    const Vec2 local[4] = {{-half.x, half.y}, {half.x, half.y}, {half.x, -half.y}, {-half.x, -half.y}};
    Vec2 points[4];
    for (int i = 0; i < 4; ++i) points[i] = cam->WorldToScreen(Vec3(m * glm::vec4(local[i], 0, 1)));
    out = ScreenBox::Around(points, 4);
    return true;
}

bool SpriteRenderer::HitTest(const PointerEvent& e) const {
    if (!raycastTarget || color.a <= 0) return false;
    // Orthographic: find the quad point that projects onto the pointer's world point.
    const Mat4 m = transform().localToWorld();
    const Vec2 ax(m[0]), ay(m[1]), o(m[3]);
    const float det = ax.x * ay.y - ax.y * ay.x;
    // The quad is seen edge on or scaled to nothing: it covers no area, and the division below
    // would blow up.
    if (std::abs(det) < 1e-9f) return false;
    const Vec2 d = e.world - o;
    // Solves d = p.x * ax + p.y * ay by Cramer's rule. With ax (2, 0), ay (0, 2) and d (1, 1) the
    // determinant is 4 and p is (0.5, 0.5), just on the corner of a 1 by 1 quad, which still
    // counts. A mirrored quad has a negative determinant and works the same.
    const Vec2 p{(d.x * ay.y - d.y * ay.x) / det, (ax.x * d.y - ax.y * d.x) / det};
    const Vec2 half = fingerWide ? FingerWideHalf(*this, boxSize() * 0.5f) : boxSize() * 0.5f;
    return std::abs(p.x) <= half.x && std::abs(p.y) <= half.y;
}

// The 0 matches the layer set in CollectDrawItems; z is negated, so a smaller z gives a larger
// last value.
HitOrder SpriteRenderer::hitOrder() const { return {0, sortingOrder, -transform().position().z}; }

Vec2 SpriteRenderer::ScreenCenter() const {
    Camera* cam = world().mainCamera();
    return cam ? cam->WorldToScreen(transform().position()) : Vec2(0, 0);
}

}  // namespace zentik
