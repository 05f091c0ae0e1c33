// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/render/Clip.hpp"

#include <algorithm>

namespace zentik {

namespace {

DrawVertex Lerp(const DrawVertex& a, const DrawVertex& b, float t) {
    DrawVertex v;
    v.position = a.position + (b.position - a.position) * t;
    v.uv = a.uv + (b.uv - a.uv) * t;
    v.color = {a.color.r + (b.color.r - a.color.r) * t, a.color.g + (b.color.g - a.color.g) * t,
               a.color.b + (b.color.b - a.color.b) * t, a.color.a + (b.color.a - a.color.a) * t};
    return v;
}

// One edge of the rectangle: keeps the vertices on its inner side (Sutherland and Hodgman).
// `axis` 0 is x, 1 is y; `keepBelow` keeps values <= limit.
void ClipEdge(std::vector<DrawVertex>& poly, int axis, float limit, bool keepBelow) {
    if (poly.empty()) return;
    auto inside = [&](const DrawVertex& v) {
        const float c = axis == 0 ? v.position.x : v.position.y;
        return keepBelow ? c <= limit : c >= limit;
    };
    std::vector<DrawVertex> out;
    out.reserve(poly.size() + 2);
    for (size_t i = 0; i < poly.size(); ++i) {
        const DrawVertex& a = poly[i];
        const DrawVertex& b = poly[(i + 1) % poly.size()];
        const bool ina = inside(a), inb = inside(b);
        if (ina) out.push_back(a);
        if (ina != inb) {
            const float ca = axis == 0 ? a.position.x : a.position.y;
            const float cb = axis == 0 ? b.position.x : b.position.y;
            out.push_back(Lerp(a, b, (limit - ca) / (cb - ca)));
        }
    }
    poly = std::move(out);
}

}  // namespace

void ClipDrawItems(DrawList& list, size_t first, Vec2 min, Vec2 max) {
    auto& items = list.items();
    std::vector<size_t> gone;
    for (size_t k = first; k < items.size(); ++k) {
        DrawItem& item = items[k];
        if (item.layer != 1 || item.vertices.empty()) continue;
        Vec2 lo = item.vertices[0].position, hi = lo;
        for (const DrawVertex& v : item.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        constexpr float kSlack = 0.01f;  // an item flush with an edge is inside, rounding and all
        if (lo.x >= min.x - kSlack && lo.y >= min.y - kSlack && hi.x <= max.x + kSlack && hi.y <= max.y + kSlack)
            continue;
        if (hi.x <= min.x || hi.y <= min.y || lo.x >= max.x || lo.y >= max.y) {
            gone.push_back(k);
            continue;
        }
        // Across an edge: every triangle cut on its own, the pieces written as a plain triangle
        // list (never the four-corner form a renderer may copy as a whole picture).
        std::vector<DrawVertex> vertices;
        for (size_t i = 0; i + 2 < item.indices.size(); i += 3) {
            std::vector<DrawVertex> poly = {item.vertices[item.indices[i]], item.vertices[item.indices[i + 1]],
                                            item.vertices[item.indices[i + 2]]};
            ClipEdge(poly, 0, min.x, false);
            ClipEdge(poly, 0, max.x, true);
            ClipEdge(poly, 1, min.y, false);
            ClipEdge(poly, 1, max.y, true);
            for (size_t j = 1; j + 1 < poly.size(); ++j) {
                vertices.push_back(poly[0]);
                vertices.push_back(poly[j]);
                vertices.push_back(poly[j + 1]);
            }
        }
        if (vertices.empty()) {
            gone.push_back(k);
            continue;
        }
        item.vertices = std::move(vertices);
        item.indices.resize(item.vertices.size());
        for (size_t i = 0; i < item.indices.size(); ++i) item.indices[i] = static_cast<int>(i);
    }
    for (auto it = gone.rbegin(); it != gone.rend(); ++it) items.erase(items.begin() + static_cast<long>(*it));
}

}  // namespace zentik
