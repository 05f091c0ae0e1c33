// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/render/ScrollRect.hpp"

#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/core/Registry.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Pointer.hpp"
#include "platform/render/Canvas.hpp"

namespace zentik {

// Scrolls a content object under a finger, lets it glide after a flick, and stacks list entries.
// Update follows one touch from press through drag to release, and glides or re-clamps when no
// finger is held. Positions are written through SetOffset, which clamps to the range maxOffset
// works out from the current sizes. VerticalLayout sets the content's height, which that range is
// measured from.
ZENTIK_REGISTER(ScrollRect) {
    t.field("content", &ScrollRect::content)
        .field("vertical", &ScrollRect::vertical)
        .field("horizontal", &ScrollRect::horizontal)
        .field("inertia", &ScrollRect::inertia)
        .field("decelerationRate", &ScrollRect::decelerationRate)
        .field("dragThreshold", &ScrollRect::dragThreshold)
        .field("clip", &ScrollRect::clip);
}

ZENTIK_REGISTER(VerticalLayout) {
    t.field("spacing", &VerticalLayout::spacing).field("padding", &VerticalLayout::padding);
}

namespace {
Vec2 SizeOf(const GameObject& o) {
    UiFrame f;
    if (!ComputeUiFrame(o, f)) return {0, 0};
    return f.max - f.min;
}
}  // namespace

// Gives the upright box around the window's four corners, so a turned window clips to a box larger
// than itself. False means the subtree is drawn unclipped.
bool ScrollRect::ClipRect(Vec2& min, Vec2& max) const {
    if (!clip) return false;
    UiFrame f;
    if (!ComputeUiFrame(gameObject(), f)) return false;
    Vec2 c[4];
    UiCorners(f, f.min, f.max, c);
    min = max = c[0];
    for (const Vec2& p : c) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    return true;
}

bool ScrollRect::LocalPoint(Vec2 screen, Vec2& out) const {
    UiFrame f;
    return ComputeUiFrame(gameObject(), f) && f.ToLocal(screen, out);
}

// Content offset: x grows as the content moves left, y as it moves up.
Vec2 ScrollRect::offset() const {
    const GameObject* c = content.get();
    if (!c) return {0, 0};
    return {-c->transform.localPosition.x, c->transform.localPosition.y};
}

// A 1000 high list in a 400 high window can go 600; a 300 high one gives 0 and stays put. An axis
// that is switched off also gives 0, so Clamp pins it to the start.
Vec2 ScrollRect::maxOffset() const {
    const GameObject* c = content.get();
    if (!c) return {0, 0};
    const Vec2 window = SizeOf(gameObject()), list = SizeOf(*c);
    return {horizontal ? std::max(0.0f, list.x - window.x) : 0.0f, vertical ? std::max(0.0f, list.y - window.y) : 0.0f};
}

Vec2 ScrollRect::Clamp(Vec2 o) const { return glm::clamp(o, Vec2(0, 0), maxOffset()); }

void ScrollRect::SetOffset(Vec2 o) {
    GameObject* c = content.get();
    if (!c) return;
    o = Clamp(o);
    c->transform.localPosition.x = -o.x;
    c->transform.localPosition.y = o.y;
}

// Walks up from the hit object, so a press on an entry's button counts as a press in the window. A
// null hit belongs to nobody.
bool ScrollRect::Owns(const GameObject* hit) const {
    for (const GameObject* o = hit; o; o = o->parent())
        if (o == &gameObject()) return true;
    return false;
}

// Forgets the finger and the speed, so that enabling the view again neither resumes an old drag
// nor an old glide. The content stays where it was.
void ScrollRect::OnDisable() {
    touch_ = -1;
    dragging_ = false;
    velocity_ = {0, 0};
}

void ScrollRect::Update() {
    Input& input = world().input();
    const float dt = world().deltaTime();
    const Touch* touch = nullptr;
    for (const Touch& t : input.touches()) {
        // While a finger is followed `touch_` is not negative, so a second finger cannot take the
        // list from it.
        if (touch_ < 0 && t.phase == TouchPhase::Began && Owns(input.HitTest(t.position))) {
            // A finger in the window catches the list, also one that is still gliding.
            Vec2 local;
            if (!LocalPoint(t.position, local)) continue;
            touch_ = t.id;
            dragging_ = false;
            velocity_ = {0, 0};
            pressLocal_ = local;
            pressScreen_ = t.position;
            pressOffset_ = offset();
        }
        if (t.id == touch_) touch = &t;
    }
    if (touch_ >= 0 && !touch) {  // the finger went without an end (the scene changed under it)
        touch_ = -1;
        dragging_ = false;
    }
    if (touch) {
        const Vec2 moved = touch->position - pressScreen_;
        // Travel counts on the enabled axes only, and is summed when both are on: 8 across and 6
        // up make 14, past a threshold of 12.
        const float along = (horizontal ? std::abs(moved.x) : 0.0f) + (vertical ? std::abs(moved.y) : 0.0f);
        Vec2 local;
        if (!dragging_ && along > dragThreshold && LocalPoint(touch->position, local)) {
            dragging_ = true;
            input.TakeOver(touch_);  // the list keeps to the finger from where it went down
        }
        if (dragging_ && LocalPoint(touch->position, local)) {
            const Vec2 before = offset();
            const Vec2 d = local - pressLocal_;
            // Measured from the press, not from the last frame, so rounding cannot pile up. A
            // finger 50 above its press point gives an offset 50 larger. One dragged past an edge
            // has to come back the same way before the list moves again.
            SetOffset(pressOffset_ + Vec2(horizontal ? -d.x : 0.0f, vertical ? d.y : 0.0f));
            // Blends the measured speed in to smooth out jitter: at 60 frames a second each frame
            // counts for a quarter (15/60). The cap at 1 keeps a long frame from overshooting.
            if (dt > 0) velocity_ = glm::mix(velocity_, (offset() - before) / dt, std::min(1.0f, dt * 15));
            if (offset() != before) lastMove_ = world().time();
        }
        if (touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Cancelled) {
            // A finger that stood still before it lifted lets the list go at rest.
            if (!dragging_ || !inertia || world().time() - lastMove_ > 0.1) velocity_ = {0, 0};
            touch_ = -1;
            dragging_ = false;
        }
        return;
    }
    // Gliding after a flick, slower every frame, until it stops or meets an edge.
    if (velocity_ != Vec2(0, 0) && dt > 0) {
        const Vec2 want = offset() + velocity_ * dt;
        SetOffset(want);
        const Vec2 got = offset();
        // A difference means the clamp cut the step short: that axis met its edge and stops, while
        // the other may glide on.
        if (got.x != want.x) velocity_.x = 0;
        if (got.y != want.y) velocity_.y = 0;
        // The power makes the slowing independent of the frame rate: at 0.135 a speed of 400 is 54
        // after one second, however many frames that took. Such a decay never reaches zero by
        // itself, hence the cut-off below 1.
        velocity_ *= std::pow(decelerationRate, dt);
        if (glm::length(velocity_) < 1) velocity_ = {0, 0};
    } else {
        SetOffset(offset());  // the list may have shrunk under it
    }
}

// With padding 10, spacing 5 and two entries 40 high, the entries hang at -10 and -55 and `y` ends
// at 100; dropping the last spacing and adding the bottom padding gives a height of 105. An empty
// stack is twice the padding high.
void VerticalLayout::Arrange() {
    float y = padding;
    for (auto& child : gameObject().children()) {
        if (!child->activeSelf() || child->destroying()) continue;
        auto* rect = child->GetComponent<RectTransform>();
        if (!rect) continue;
        rect->anchorMin.y = rect->anchorMax.y = 1;
        rect->pivot.y = 1;
        child->transform.localPosition.y = -y;
        y += rect->size.y * child->transform.localScale.y + spacing;
    }
    if (y > padding) y -= spacing;
    if (auto* own = gameObject().GetComponent<RectTransform>()) own->size.y = y + padding;
}

}  // namespace zentik
