// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/layout/FingerSpread.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/services/Camera.hpp"

namespace zentik {

ZENTIK_REGISTER(FingerSpread) {
    t.field("targets", &FingerSpread::targets)
        .field("gap", &FingerSpread::gap)
        .field("columns", &FingerSpread::columns)
        .field("spacing", &FingerSpread::spacing)
        .field("clearRight", &FingerSpread::clearRight);
}

namespace {

// A target as the layout sees it, in its parent's units: where it stands, where its hit shape's
// centre is from there, and the half size of that shape once grown to a finger.
struct Target {
    GameObject* object;
    Vec2 place, offset, half;
};

bool ShapeOf(GameObject& o, Vec2 needHalf, Target& out) {
    const Vec3 s = o.transform.localScale;
    // A target the level grows in from nothing is laid out at its full size.
    const Vec2 scale{s.x != 0 ? std::abs(s.x) : 1.0f, s.y != 0 ? std::abs(s.y) : 1.0f};
    Vec2 size, offset{0, 0};
    bool grows;
    if (const auto* box = o.GetComponent<HitBox>()) {
        size = box->size * scale, offset = box->offset * scale, grows = box->fingerWide;
    } else if (const auto* sprite = o.GetComponent<SpriteRenderer>(); sprite && sprite->raycastTarget) {
        size = sprite->boxSize() * scale, grows = sprite->fingerWide;
    } else {
        return false;
    }
    const Vec2 half = size * 0.5f;
    out = {&o, Vec2(o.transform.localPosition), offset, grows ? glm::max(half, needHalf) : half};
    return true;
}

// Whether two targets' shapes keep `gap` apart on at least one axis with the places given.
bool Apart(const Target& a, Vec2 pa, const Target& b, Vec2 pb, float gapX, float gapY) {
    const Vec2 d = glm::abs((pb + b.offset) - (pa + a.offset));
    return d.x >= a.half.x + b.half.x + gapX - 1e-5f || d.y >= a.half.y + b.half.y + gapY - 1e-5f;
}

}  // namespace

void FingerSpread::Awake() { Apply(); }

void FingerSpread::Apply() {
    spread_ = 1, columnsUsed_ = 0;
    const Camera* cam = world().mainCamera();
    const float need = world().screen().minTargetPixels();
    if (!cam || cam->pixelsPerUnit() <= 0 || need <= 0) return;
    std::vector<GameObject*> objects;
    if (targets.empty()) {
        for (const auto& child : gameObject().children()) objects.push_back(child.get());
    } else {
        for (const auto& ref : targets)
            if (GameObject* o = ref.get()) objects.push_back(o);
    }
    if (objects.empty()) return;
    // World units to the parent's units (all targets share it).
    const GameObject* parent = objects.front()->parent();
    const Vec3 ps = parent ? glm::abs(parent->transform.lossyScale()) : Vec3(1);
    if (ps.x <= 0 || ps.y <= 0) return;
    const float pixels = cam->pixelsPerUnit();
    const Vec2 needHalf = Vec2(need / pixels / 2) / Vec2(ps);
    const float gapX = gap / ps.x, gapY = gap / ps.y;
    std::vector<Target> all;
    for (GameObject* o : objects)
        if (Target t; ShapeOf(*o, needHalf, t)) all.push_back(t);
    const int n = static_cast<int>(all.size());
    if (n == 0) return;
    Vec2 middle{0, 0};
    for (const Target& t : all) middle += t.place;
    middle /= static_cast<float>(n);

    if (columns <= 0) {
        // The least spread, in steps of half a percent, that keeps every two apart.
        auto placed = [&](const Target& t, float k) { return middle + (t.place - middle) * k; };
        auto allApart = [&](float k) {
            for (int i = 0; i < n; ++i)
                for (int j = i + 1; j < n; ++j)
                    if (!Apart(all[i], placed(all[i], k), all[j], placed(all[j], k), gapX, gapY)) return false;
            return true;
        };
        int steps = 0;
        while (steps < 600 && !allApart(1 + 0.005f * static_cast<float>(steps))) ++steps;
        const float k = 1 + 0.005f * static_cast<float>(steps);
        // Then back from the right edge, as far as it reaches past the room it has there.
        float back = 0;
        if (clearRight > 0) {
            const ScreenRect safe = world().screen().safeArea();
            const float right = (safe.x + safe.width - static_cast<float>(world().screen().width) / 2) / pixels;
            const float limit = (right - clearRight) / ps.x;
            for (const Target& t : all) back = std::max(back, placed(t, k).x + t.offset.x + t.half.x - limit);
        }
        if (steps == 0 && back <= 0) return;
        spread_ = k;
        for (const Target& t : all) {
            const Vec2 p = placed(t, k) - Vec2(back, 0);
            t.object->transform.localPosition = {p.x, p.y, t.object->transform.localPosition.z};
        }
        return;
    }

    // The grid: its spacing widened to the largest grown shape, then as many columns as fit.
    Vec2 widest{0, 0};
    for (const Target& t : all) widest = glm::max(widest, t.half * 2.0f);
    const float stepX = std::max(spacing.x, widest.x + gapX), stepY = std::max(spacing.y, widest.y + gapY);
    const Screen& screen = world().screen();
    const ScreenRect safe = screen.safeArea();
    const float width = static_cast<float>(screen.width);
    const float cut = std::max({0.0f, safe.x, width - (safe.x + safe.width)});
    const float room = (width - 2 * cut) / pixels / ps.x;
    int across = std::min(columns, n);
    while (across > 1 && static_cast<float>(across - 1) * stepX + widest.x > room + 1e-4f) --across;
    const int rows = (n + across - 1) / across;
    across = (n + rows - 1) / rows;
    columnsUsed_ = across;
    if (across == std::min(columns, n) && stepX == spacing.x && stepY == spacing.y) return;  // the scene's own
    spread_ = spacing.x > 0 ? stepX / spacing.x : 1;
    for (int i = 0; i < n; ++i) {
        const int row = i / across, column = i % across;
        const int inRow = std::min(across, n - row * across);
        const Vec2 p = middle + Vec2((static_cast<float>(column) - static_cast<float>(inRow - 1) / 2) * stepX,
                                     (static_cast<float>(rows - 1) / 2 - static_cast<float>(row)) * stepY);
        Transform& t = all[i].object->transform;
        t.localPosition = {p.x, p.y, t.localPosition.z};
    }
}

}  // namespace zentik
