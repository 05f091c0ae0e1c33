// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/render/Drawing.hpp"

#include "platform/core/World.hpp"
#include "platform/render/Clip.hpp"
#include "platform/services/Camera.hpp"

namespace zentik {

namespace {
void CollectFrom(const GameObject& o, DrawList& list) {
    if (!o.activeSelf() || o.destroying()) return;
    const size_t first = list.items().size();
    const DrawClip* clip = nullptr;
    for (auto& c : o.components())
        if (c->enabled()) {
            if (auto* d = dynamic_cast<const Drawable*>(c.get())) d->CollectDrawItems(list);
            if (!clip) clip = dynamic_cast<const DrawClip*>(c.get());
        }
    for (auto& child : o.children()) CollectFrom(*child, list);
    // A scroll view shows only what lies inside its window.
    Vec2 min, max;
    if (clip && clip->ClipRect(min, max)) ClipDrawItems(list, first, min, max);
}
}  // namespace

void CollectDrawList(World& world, DrawList& list) {
    list.Clear();
    list.screenWidth = world.screen().width;
    list.screenHeight = world.screen().height;
    const Camera* cam = world.mainCamera();
    list.pixelsPerUnit = cam ? cam->pixelsPerUnit() : static_cast<float>(world.screen().height) / 10.0f;
    for (auto& root : world.roots()) CollectFrom(*root, list);
    SortDrawList(list);
}

}  // namespace zentik
