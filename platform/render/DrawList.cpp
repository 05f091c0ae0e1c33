// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/render/DrawList.hpp"

#include <algorithm>

#include "platform/core/Registry.hpp"

namespace zentik {

// Registers the Drawable base, appends quads to draw items and puts a frame's items in drawing
// order.
ZENTIK_REGISTER(Drawable) {}

void AppendQuad(DrawItem& item, const Vec2 corners[4], const Color& color, Vec2 uvMin, Vec2 uvMax) {
    // Indices count from the item's first vertex, so a second quad in the same item starts at 4
    // and adds 4, 5, 6, 4, 6, 7.
    const int base = static_cast<int>(item.vertices.size());
    item.vertices.push_back({corners[0], {uvMin.x, uvMin.y}, color});
    item.vertices.push_back({corners[1], {uvMax.x, uvMin.y}, color});
    item.vertices.push_back({corners[2], {uvMax.x, uvMax.y}, color});
    item.vertices.push_back({corners[3], {uvMin.x, uvMax.y}, color});
    for (int i : {0, 1, 2, 0, 2, 3}) item.indices.push_back(base + i);
}

void SortDrawList(DrawList& list) {
    std::sort(list.items().begin(), list.items().end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.depth != b.depth) return a.depth > b.depth;  // far first
        // std::sort does not keep equal items in order; the sequence number settles ties by order
        // of adding.
        return a.sequence < b.sequence;
    });
}

}  // namespace zentik
