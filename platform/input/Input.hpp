// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Input: touches and the mouse as one pointer, and the back key (Escape, the system back).
//
// Drivers queue raw events (from SDL, or from a script); the world dispatches them in the
// first stage of the frame: a pointer-down goes to the top-most object under the point that
// has a hit shape (a collider or a user-interface rectangle), and a pointer-up over the same
// object is a click. Code that reads touches directly sees their phases for this frame.
#include <optional>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/RegistryMacros.hpp"

namespace zentik {

class World;
class GameObject;
// The events themselves (platform/input/Pointer.hpp) are for the units that read them.
struct PointerEvent;
enum class TouchPhase;

// A box on the screen in pixels from the top-left, y down.
struct ScreenBox {
    Vec2 min{0, 0}, max{0, 0};
    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool Overlaps(const ScreenBox& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
    // The smallest box around the points.
    static ScreenBox Around(const Vec2* points, size_t count);
    ScreenBox Union(const ScreenBox& o) const { return {glm::min(min, o.min), glm::max(max, o.max)}; }
};

// Which hit shape is on top: user interface above the world, then a higher order, then the
// nearer depth.
struct HitOrder {
    int layer = 0;  // 0 world, 1 user interface
    int order = 0;  // sorting order, or drawing order on a canvas
    float depth = 0;
    bool operator<(const HitOrder& o) const {
        if (layer != o.layer) return layer < o.layer;
        if (order != o.order) return order < o.order;
        return depth < o.depth;
    }
};

// What makes a component a target for pointer events. An interface, so that a component with
// another base (a user-interface image is a Graphic) can be one; HitShape is the plain base.
class PointerTarget {
public:
    virtual ~PointerTarget() = default;
    virtual bool HitTest(const PointerEvent& e) const = 0;
    virtual HitOrder hitOrder() const = 0;
    // Where a scripted tap on this object lands: its centre on the screen.
    virtual Vec2 ScreenCenter() const = 0;
    // The box around the hit shape on the screen, in pixels from the top-left; false while the
    // shape takes no taps at all (hidden, transparent, not a raycast target).
    virtual bool ScreenBounds(ScreenBox& out) const = 0;
    // Whether the shape fills its whole box (an upright rectangle): what lies wholly under it
    // cannot be hit, and is no target.
    virtual bool FillsBounds() const { return false; }
};

// A component that makes its object a target for pointer events.
class HitShape : public Component, public PointerTarget {
    ZENTIK_COMPONENT(HitShape, Component)
public:
    Vec2 ScreenCenter() const override;
};

// The half size, in the object's local units, of a rectangle centred where `half` is, grown on
// each axis until it is at least a child's finger across on this screen (Screen::minTargetPixels):
// a prop drawn small is still hit by a finger on a phone, however it is drawn. An axis scaled to
// nothing stays as it is; where the density is not known, nothing grows.
Vec2 FingerWideHalf(const Component& c, Vec2 half);

// A plain rectangle in the object's local units, for things that need no physics. On a screen of
// known density it takes taps at least a finger wide around its centre (FingerWideHalf), unless
// `fingerWide` is off: props set too close together for that keep to their own size.
class HitBox : public HitShape {
    ZENTIK_COMPONENT(HitBox, HitShape)
public:
    Vec2 size{1, 1};
    Vec2 offset{0, 0};
    int order = 0;
    bool fingerWide = true;
    bool HitTest(const PointerEvent& e) const override;
    HitOrder hitOrder() const override;
    Vec2 ScreenCenter() const override;
    bool ScreenBounds(ScreenBox& out) const override;
};

// A shape drawn as one or more outlines (polygons, in the object's local units), for art whose
// pieces interlock: a tap takes the piece whose drawn shape is under the finger, not whichever
// box around a piece contains it. An outline may be concave; several outlines make one target
// (two windows that colour together). A scripted tap lands on `center`.
class HitPolygon : public HitShape {
    ZENTIK_COMPONENT(HitPolygon, HitShape)
public:
    std::vector<std::vector<Vec2>> outlines;
    Vec2 center{0, 0};
    int order = 0;
    bool HitTest(const PointerEvent& e) const override;
    HitOrder hitOrder() const override;
    Vec2 ScreenCenter() const override;
    bool ScreenBounds(ScreenBox& out) const override;
    // Is the local point inside one of the outlines (even-odd rule)?
    bool ContainsLocal(Vec2 p) const;
};

struct Touch {
    int id = 0;
    TouchPhase phase{};  // Began
    Vec2 position{0, 0};
};

class Input {
public:
    explicit Input(World& world) : world_(world) {}

    // Raw events, from a driver. Positions are screen pixels from the top-left.
    void PointerDown(int id, Vec2 screen);
    void PointerMove(int id, Vec2 screen);
    void PointerUp(int id, Vec2 screen);
    void PointerCancel(int id);
    // Every pointer that is down is cancelled (the window lost the focus): no click comes of them.
    void CancelAll();
    void Back();
    // Takes a pointer's press away from the object it landed on (a scroll view has begun to
    // drag): the object gets its pointer-up now, and the release will be no click.
    void TakeOver(int id);

    // Frame stage 1: sends the queued events to their objects and updates the touches.
    void Dispatch();

    Vec2 pointerPosition() const { return pointer_; }
    bool pointerHeld() const { return held_; }
    bool pointerDownThisFrame() const { return downThisFrame_; }
    bool pointerUpThisFrame() const { return upThisFrame_; }
    bool backPressed() const { return back_; }
    const std::vector<Touch>& touches() const { return touches_; }

    // The top-most object with a hit shape under the screen point (ignoring inactive ones).
    GameObject* HitTest(Vec2 screen) const;
    // How far a finger may wander and still count as resting where it landed: 3 mm.
    float TapSlop() const;
    // Every object a tap can reach in this frame (an active, enabled hit shape that takes taps
    // and has an area on the screen), top-most first in the order HitTest decides by, each with
    // the box around its hit shapes; not what lies wholly under a rectangle above it (the level
    // behind the title, the screen behind a window's dimmed backdrop). What the `targets` script command lists.
    struct Target {
        GameObject* object = nullptr;
        ScreenBox box;
    };
    std::vector<Target> Targets() const;
    PointerEvent MakeEvent(int id, Vec2 screen) const;

private:
    // Every enabled hit shape of the active objects, in tree order: the walk both HitTest and
    // Targets rank by (a higher order wins, and on a tie the later one, drawn later).
    template <class F>
    void ForEachShape(F&& f) const;
    enum class Kind { Down, Move, Up, Cancel, Back };
    struct Raw {
        Kind kind;
        int id;
        Vec2 pos;
    };
    World& world_;
    std::vector<Raw> queue_;
    std::vector<Touch> touches_;
    // A pointer that went down on an object. Only the first pointer on an object presses it:
    // a second finger landing on an object already held (two hands on one button) is `joined`
    // and gets no events of its own, so the object is clicked once however many fingers it has.
    struct Press {
        int id;
        Ref<GameObject> target;
        double downTime = 0;
        Vec2 downPos{0, 0};
        double movedTime = -1;  // when it first slid further than the slop; -1: not yet
        bool joined = false;
    };
    void EndPress(const Raw& r);
    PointerEvent MakeEndEvent(const Press& p, Vec2 screen, bool cancelled) const;
    std::vector<Press> presses_;
    Vec2 pointer_{0, 0};
    bool held_ = false, downThisFrame_ = false, upThisFrame_ = false, back_ = false;
};

}  // namespace zentik
