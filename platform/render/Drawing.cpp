// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/render/Drawing.hpp"

#include "platform/core/World.hpp"
#include "platform/render/Clip.hpp"
#include "platform/services/Camera.hpp"

namespace zentik {

namespace {
// Which components of the tree draw, and where a scroll view's subtree begins and ends: what
// does not change from frame to frame while the tree stays as it is.
void GatherFrom(const GameObject& o, std::vector<DrawList::Gather>& out) {
    if (!o.activeSelf() || o.destroying()) return;
    const size_t start = out.size();
    const DrawClip* clip = nullptr;
    for (auto& c : o.components())
        if (c->enabled()) {
            if (auto* d = dynamic_cast<const Drawable*>(c.get())) out.push_back({DrawList::Gather::Draw, d});
            if (!clip) clip = dynamic_cast<const DrawClip*>(c.get());
        }
    if (clip) out.insert(out.begin() + static_cast<std::ptrdiff_t>(start), {DrawList::Gather::ClipStart});
    for (auto& child : o.children()) GatherFrom(*child, out);
    if (clip) out.push_back({DrawList::Gather::ClipEnd, nullptr, clip});
}
}  // namespace

void CollectDrawList(World& world, DrawList& list) {
    list.Clear();
    list.screenWidth = world.screen().width;
    list.screenHeight = world.screen().height;
    const Camera* cam = world.mainCamera();
    list.pixelsPerUnit = cam ? cam->pixelsPerUnit() : static_cast<float>(world.screen().height) / 10.0f;
    if (list.gatheredVersion != world.treeVersion()) {
        list.gathering.clear();
        for (auto& root : world.roots()) GatherFrom(*root, list.gathering);
        list.gatheredVersion = world.treeVersion();
    }
    // Drawing never changes the tree: the walk stays true while the items are collected.
    std::vector<size_t> starts;
    for (const DrawList::Gather& g : list.gathering) {
        switch (g.kind) {
            case DrawList::Gather::Draw:
                g.drawable->CollectDrawItems(list);
                break;
            case DrawList::Gather::ClipStart:
                starts.push_back(list.items().size());
                break;
            case DrawList::Gather::ClipEnd: {
                // A scroll view shows only what lies inside its window.
                const size_t first = starts.back();
                starts.pop_back();
                Vec2 min, max;
                if (g.clip->ClipRect(min, max)) ClipDrawItems(list, first, min, max);
                break;
            }
        }
    }
    SortDrawList(list);
}

}  // namespace zentik
