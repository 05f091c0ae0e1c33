// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/input/Input.hpp"

#include <algorithm>

#include "platform/core/Registry.hpp"
#include "platform/core/Trace.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Pointer.hpp"
#include "platform/services/Camera.hpp"

namespace zentik {

// Turns queued pointer and back events into touches, per-frame flags and callbacks on the
// components of the object that was pressed. The calls from a driver append to queue_ and Dispatch
// later drains it in order: a down finds its object with HitTest and records a Press, which
// EndPress closes on an up or a cancel, or TakeOver closes early. HitTest and Targets walk the
// shapes through ForEachShape and rank them by HitOrder, so a change to the ranking in one must be
// made in the other. Screen and world positions are converted by the main camera.
static_assert(TouchPhase{} == TouchPhase::Began, "a new touch begins");

ScreenBox ScreenBox::Around(const Vec2* points, size_t count) {
    // No points give a box without area at the origin, and points[0] is not read. Otherwise the
    // box starts from the first point, which keeps the origin out of it: (5, 7) and (9, 3) give
    // min (5, 3) and max (9, 7).
    if (count == 0) return {};
    ScreenBox b{points[0], points[0]};
    for (size_t i = 1; i < count; ++i) {
        b.min = glm::min(b.min, points[i]);
        b.max = glm::max(b.max, points[i]);
    }
    return b;
}

ZENTIK_REGISTER(HitShape) {}
ZENTIK_REGISTER(HitBox) {
    t.field("size", &HitBox::size)
        .field("offset", &HitBox::offset)
        .field("order", &HitBox::order)
        .field("fingerWide", &HitBox::fingerWide);
}

Vec2 HitShape::ScreenCenter() const {
    Camera* cam = world().mainCamera();
    return cam ? cam->WorldToScreen(transform().position()) : Vec2(0, 0);
}

Vec2 HitBox::ScreenCenter() const {
    Camera* cam = world().mainCamera();
    return cam ? cam->WorldToScreen(transform().TransformPoint(Vec3(offset, 0))) : Vec2(0, 0);
}

// With 60 pixels needed, 100 pixels per unit and a scale of 0.5, a local unit covers 50 pixels and
// the least half size is 30 / 50 = 0.6: a half of 0.2 grows to 0.6, a half of 1 stays.
Vec2 FingerWideHalf(const Component& c, Vec2 half) {
    World& w = c.world();
    const float need = w.screen().minTargetPixels();
    const Camera* cam = w.mainCamera();
    if (need <= 0 || !cam || cam->pixelsPerUnit() <= 0) return half;
    const Mat4 m = c.transform().localToWorld();
    // A local unit along each axis, in screen pixels.
    const Vec2 unit = Vec2(glm::length(Vec2(m[0])), glm::length(Vec2(m[1]))) * cam->pixelsPerUnit();
    const float needHalf = need / 2;
    // The threshold keeps an axis scaled to nothing from dividing by zero and growing without
    // limit.
    return {unit.x > 1e-6f ? std::max(half.x, needHalf / unit.x) : half.x,
            unit.y > 1e-6f ? std::max(half.y, needHalf / unit.y) : half.y};
}

bool HitBox::HitTest(const PointerEvent& e) const {
    // The event's point has no depth, so it takes the object's own z before going to local space.
    // There the box is upright whatever the object's rotation, and two comparisons decide; the
    // edges count as inside.
    const Vec3 local = transform().InverseTransformPoint(Vec3(e.world, transform().position().z));
    const Vec2 h = fingerWide ? FingerWideHalf(*this, size * 0.5f) : size * 0.5f;
    return std::abs(local.x - offset.x) <= h.x && std::abs(local.y - offset.y) <= h.y;
}

bool HitBox::ScreenBounds(ScreenBox& out) const {
    Camera* cam = world().mainCamera();
    if (!cam) return false;
    // The same half size as in HitTest, so the reported box follows the area that takes taps.
    const Vec2 h = fingerWide ? FingerWideHalf(*this, size * 0.5f) : size * 0.5f;
    Vec2 corners[4];
    const Vec2 local[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    // All four corners are projected because a turned object's box on the screen is not spanned by
    // two of them. That box then also holds points HitTest refuses, so it must not be taken for a
    // filled one.
    for (int i = 0; i < 4; ++i) corners[i] = cam->WorldToScreen(transform().TransformPoint(Vec3(offset + local[i], 0)));
    out = ScreenBox::Around(corners, 4);
    return true;
}

// Depth is the negated z, so a smaller z wins at equal order: z = -2 gives 2 and beats z = 1,
// which gives -1.
HitOrder HitBox::hitOrder() const { return {0, order, -transform().position().z}; }

ZENTIK_REGISTER(HitPolygon) {
    t.field("outlines", &HitPolygon::outlines).field("center", &HitPolygon::center).field("order", &HitPolygon::order);
}

// Each outline is tested by itself, so overlapping outlines add up and a second outline cannot cut
// a hole in the first.
bool HitPolygon::ContainsLocal(Vec2 p) const {
    for (const auto& outline : outlines) {
        bool inside = false;
        // j trails i by one, which makes the first edge the closing one. For an empty outline j
        // wraps round, but the loop body never runs.
        for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
            const Vec2 a = outline[i], b = outline[j];
            // Counts the edges crossed to the right of p. In a square from (0, 0) to (2, 2), the
            // point (1, 1) crosses one edge and is inside; (-1, 1) crosses two and is outside. A
            // corner level with p counts as not above it, so it is not counted twice, and a
            // horizontal edge fails the first test before the division by zero.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
        }
        if (inside) return true;
    }
    return false;
}

bool HitPolygon::HitTest(const PointerEvent& e) const {
    const Vec3 local = transform().InverseTransformPoint(Vec3(e.world, transform().position().z));
    return ContainsLocal(Vec2(local));
}

bool HitPolygon::ScreenBounds(ScreenBox& out) const {
    Camera* cam = world().mainCamera();
    if (!cam) return false;
    std::vector<Vec2> points;
    for (const auto& outline : outlines)
        for (Vec2 p : outline) points.push_back(cam->WorldToScreen(transform().TransformPoint(Vec3(p, 0))));
    if (points.empty()) return false;
    out = ScreenBox::Around(points.data(), points.size());
    return true;
}

HitOrder HitPolygon::hitOrder() const { return {0, order, -transform().position().z}; }

Vec2 HitPolygon::ScreenCenter() const {
    Camera* cam = world().mainCamera();
    return cam ? cam->WorldToScreen(transform().TransformPoint(Vec3(center, 0))) : Vec2(0, 0);
}

void Input::PointerDown(int id, Vec2 s) { queue_.push_back({Kind::Down, id, s}); }
void Input::PointerMove(int id, Vec2 s) { queue_.push_back({Kind::Move, id, s}); }
void Input::PointerUp(int id, Vec2 s) { queue_.push_back({Kind::Up, id, s}); }
// A cancel comes without a position, so it carries the pointer's place at the time of queuing.
// Dispatch prefers the touch's own last position when it knows the touch.
void Input::PointerCancel(int id) { queue_.push_back({Kind::Cancel, id, pointer_}); }
void Input::Back() { queue_.push_back({Kind::Back, 0, pointer_}); }

// Replays the queue over the current touches: with touch 1 down and an up of 1 and a down of 2
// queued, one cancel is queued, for 2. The cancels take effect in the next Dispatch, behind the
// events already waiting.
void Input::CancelAll() {
    // The pointers down once the events already queued have been seen.
    std::vector<int> down;
    for (const Touch& t : touches_)
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Cancelled) down.push_back(t.id);
    for (const Raw& r : queue_) {
        if (r.kind == Kind::Down && std::find(down.begin(), down.end(), r.id) == down.end()) down.push_back(r.id);
        if (r.kind == Kind::Up || r.kind == Kind::Cancel) std::erase(down, r.id);
    }
    for (int id : down) PointerCancel(id);
}

float Input::TapSlop() const { return 3.0f * world_.screen().pixelsPerMillimetre(); }

void Input::TakeOver(int id) {
    auto press = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.id == id; });
    if (press == presses_.end()) return;
    const Press taken = *press;
    // The press is copied and removed before any callback, so a handler that calls TakeOver again
    // finds nothing. The later up finds no press either, which is why no click follows.
    presses_.erase(press);
    GameObject* target = taken.target.get();
    // A joined press never got a pointer-down, so it gets no pointer-up.
    if (taken.joined || !target || !target->activeInHierarchy()) return;
    Ref<GameObject> keep = taken.target;
    const PointerEvent e = MakeEndEvent(taken, pointer_, true);
    // The Ref is tested and the component count read again before each callback, since a handler
    // may destroy the object or change its components.
    for (size_t i = 0; keep && i < target->components().size(); ++i) target->components()[i]->OnPointerUp(e);
}

PointerEvent Input::MakeEvent(int id, Vec2 screen) const {
    PointerEvent e;
    e.pointerId = id;
    e.screen = screen;
    if (Camera* cam = world_.mainCamera()) e.world = Vec2(cam->ScreenToWorld(screen));
    return e;
}

// Down at 10.0, past the slop at 10.3 and lifted at 11.0 gives 1.0 seconds held and 0.3 still. A
// finger that never passed the slop has both equal.
PointerEvent Input::MakeEndEvent(const Press& p, Vec2 screen, bool cancelled) const {
    PointerEvent e = MakeEvent(p.id, screen);
    const double now = world_.time();
    e.heldSeconds = static_cast<float>(now - p.downTime);
    e.stillSeconds = static_cast<float>((p.movedTime >= 0 ? p.movedTime : now) - p.downTime);
    e.cancelled = cancelled;
    return e;
}

template <class F>
void Input::ForEachShape(F&& f) const {
    world_.ForEachObject([&](GameObject& o) {
        if (!o.activeInHierarchy()) return;
        // PointerTarget is not itself a Component, so enabled() is reached by a cast across to the
        // other base. The result is not checked: a class that implements PointerTarget must also
        // derive from Component.
        for (auto* shape : o.GetComponents<PointerTarget>())
            if (dynamic_cast<const Component*>(shape)->enabled()) f(o, *shape);
    });
}

GameObject* Input::HitTest(Vec2 screen) const {
    const PointerEvent e = MakeEvent(0, screen);
    GameObject* best = nullptr;
    HitOrder bestOrder;
    ForEachShape([&](GameObject& o, const PointerTarget& shape) {
        if (!shape.HitTest(e)) return;
        const HitOrder order = shape.hitOrder();
        // Later objects in the tree are drawn later: on a tie they win.
        if (!best || !(order < bestOrder)) {
            best = &o;
            bestOrder = order;
        }
    });
    return best;
}

// The end of a press: its object's pointer-up, and a click when it was lifted over the object.
void Input::EndPress(const Raw& r) {
    auto press = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.id == r.id; });
    if (press == presses_.end()) return;
    const Press ended = *press;
    presses_.erase(press);
    GameObject* target = ended.target.get();
    if (ended.joined || !target || !target->activeInHierarchy()) return;
    Ref<GameObject> pressed = ended.target;
    const PointerEvent e = MakeEndEvent(ended, r.pos, r.kind == Kind::Cancel);
    for (size_t i = 0; pressed && i < target->components().size(); ++i) target->components()[i]->OnPointerUp(e);
    // The hit test runs after the pointer-up handlers, so if one of them hides the object or
    // covers it, no click follows. A cancel never clicks.
    if (r.kind == Kind::Up && pressed && HitTest(r.pos) == target)
        for (size_t i = 0; pressed && i < target->components().size(); ++i) target->components()[i]->OnPointerClick(e);
}

std::vector<Input::Target> Input::Targets() const {
    struct Ranked {
        Target target;
        bool fills;  // a shape of it fills its box
        HitOrder order;
        size_t index;  // of the shape that ranks the object: the walk's tie-break
    };
    std::vector<Ranked> ranked;
    const ScreenBox screen{{0, 0},
                           {static_cast<float>(world_.screen().width), static_cast<float>(world_.screen().height)}};
    size_t index = 0;
    ForEachShape([&](GameObject& o, const PointerTarget& shape) {
        ++index;
        ScreenBox box;
        // A shape scaled to nothing (a mushroom before it grows) cannot be hit.
        if (!shape.ScreenBounds(box) || !box.Overlaps(screen) || !(box.min.x < box.max.x && box.min.y < box.max.y))
            return;
        const bool fills = shape.FillsBounds();
        const HitOrder order = shape.hitOrder();
        // The walk gives all shapes of one object in a row, so comparing with the last entry is
        // enough to merge them into one target.
        if (!ranked.empty() && ranked.back().target.object == &o) {  // another shape of the same object
            Ranked& r = ranked.back();
            r.target.box = r.target.box.Union(box);
            r.fills = false;  // two shapes need not fill the box around them
            // The object ranks by its highest shape, the later one on a tie, just as HitTest would
            // choose it.
            if (!(order < r.order)) {
                r.order = order;
                r.index = index;
            }
            return;
        }
        ranked.push_back({{&o, box}, fills, order, index});
    });
    // Top-most first. HitOrder has only a less-than, so both directions are tried before the tie
    // goes to the later shape.
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        if (a.order < b.order || b.order < a.order) return b.order < a.order;
        return a.index > b.index;
    });
    // Nothing under a filled box that holds its whole box can be hit (the level behind the
    // title, everything behind a window's dimmed screen).
    std::vector<Target> out;
    std::vector<ScreenBox> filled;
    for (const Ranked& r : ranked) {
        // Clipping lets a backdrop of the screen's size hide a larger level: on a screen 800 wide,
        // a box from -100 to 900 becomes 0 to 800 and is held by the backdrop.
        const ScreenBox b{glm::max(r.target.box.min, screen.min),
                          glm::min(r.target.box.max, screen.max)};  // its part on the screen
        // One filled box must hold the whole target; two that cover it only together do not hide
        // it.
        if (std::any_of(filled.begin(), filled.end(),
                        [&](const ScreenBox& f) { return f.Contains(b.min) && f.Contains(b.max); }))
            continue;
        out.push_back(r.target);
        if (r.fills) filled.push_back(b);
    }
    return out;
}

void Input::Dispatch() {
    // Touches ended last frame are gone; the others are stationary until they move.
    std::erase_if(touches_,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled; });
    for (auto& t : touches_) t.phase = TouchPhase::Stationary;
    downThisFrame_ = upThisFrame_ = back_ = false;

    // The queue is emptied before handlers run, so events they queue wait for the next Dispatch
    // and do not disturb this loop.
    auto events = std::move(queue_);
    queue_.clear();
    for (const Raw& r : events) {
        auto touch = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.id == r.id; });
        switch (r.kind) {
            case Kind::Back:
                back_ = true;
                break;
            case Kind::Down: {
                pointer_ = r.pos;
                downThisFrame_ = true;
                if (touch == touches_.end())
                    touches_.push_back({r.id, TouchPhase::Began, r.pos});
                else
                    *touch = {r.id, TouchPhase::Began, r.pos};  // a down without its up: a new touch
                GameObject* target = HitTest(r.pos);
                if (Trace::enabled())
                    Trace::Emit("tap", {{"x", r.pos.x},
                                        {"y", r.pos.y},
                                        {"object",
                                         target ? nlohmann::ordered_json(target->path()) : nlohmann::ordered_json()}});
                // A pointer has at most one press. A leftover one is dropped here without a
                // pointer-up, before the joined test, where it would make the new press count as a
                // second finger.
                std::erase_if(presses_, [&](const Press& p) { return p.id == r.id; });
                if (!target) break;
                // Only a press that is not joined holds the object. If fingers 1 and 2 are on a
                // button and 1 lifts, 2 stays joined, and a third finger landing there presses it
                // anew.
                const bool joined = std::any_of(presses_.begin(), presses_.end(),
                                                [&](const Press& p) { return !p.joined && p.target.get() == target; });
                // Recorded before the pointer-down callbacks, so a handler can already call
                // TakeOver for this pointer.
                presses_.push_back({r.id, target->ref(), world_.time(), r.pos, -1, joined});
                if (joined) break;
                const PointerEvent e = MakeEvent(r.id, r.pos);
                Ref<GameObject> keep = target->ref();
                for (size_t i = 0; keep && i < target->components().size(); ++i)
                    target->components()[i]->OnPointerDown(e);
                break;
            }
            case Kind::Move: {
                pointer_ = r.pos;
                if (touch != touches_.end()) {
                    touch->position = r.pos;
                    // A touch that began in this frame stays Began even if it also moved, so code
                    // reading the phases does not miss its start.
                    if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
                }
                auto press =
                    std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.id == r.id; });
                // Measured from where the finger landed and set once: sliding back does not make
                // the press still again.
                if (press != presses_.end() && press->movedTime < 0 && glm::length(r.pos - press->downPos) > TapSlop())
                    press->movedTime = world_.time();
                break;
            }
            case Kind::Up:
            case Kind::Cancel: {
                // A cancel is where the finger last was; an up, where it lifted.
                pointer_ = r.kind == Kind::Up || touch == touches_.end() ? r.pos : touch->position;
                upThisFrame_ = true;
                if (touch != touches_.end()) {
                    touch->position = pointer_;
                    touch->phase = r.kind == Kind::Up ? TouchPhase::Ended : TouchPhase::Cancelled;
                }
                // Passes on the position settled above, since a cancel's queued one may belong to
                // another finger.
                EndPress({r.kind, r.id, pointer_});
                break;
            }
        }
    }
    // Held while any pointer is down (one finger lifting leaves the other holding).
    held_ = std::any_of(touches_.begin(), touches_.end(), [](const Touch& t) {
        return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Cancelled;
    });
}

}  // namespace zentik
