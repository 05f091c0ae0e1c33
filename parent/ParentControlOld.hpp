// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The swipe parental gate: a panel asks for a swipe in a named direction. Only the first touch
// after it opens counts: the asked swipe raises event 0 (passed) on the event bus, and any
// touch that ends, passed or not, closes the panel and raises event 1 (closed). The caller
// makes the object active and listens for both. A mouse drag is a touch on the desktop.
//
// The finger must first rest for `uderjat` seconds (moving no more than `minSwipeDist`); the
// instruction turns green then, and the swipe counts from there. A tap, a quick scribble or a
// drag that sets off at once never passes, so random tapping and dragging do not get through.
#include "platform/core/Math.hpp"
#include "platform/core/Registry.hpp"
#include "platform/render/Text.hpp"

namespace zentik {

enum class SwipeDirection { Up = 0, Down = 1, Right = 2, Left = 3 };
const char* SwipeDirectionName(SwipeDirection d);

class ParentControlOld : public Component {
    ZENTIK_COMPONENT(ParentControlOld, Component)
public:
    static constexpr int kPassed = 0;  // event ids on the application's event bus
    static constexpr int kClosed = 1;

    float minSwipeDist = 30;                           // screen pixels; a touch must travel more than this
    Ref<Text> result;                                  // the instruction line
    bool swiping = false;                              // a touch began while the panel was up
    Vec2 lastPosition{0, 0};                           // where it began, screen pixels with y up
    SwipeDirection tekDirection = SwipeDirection::Up;  // "current direction": the one asked for
    float uderjat = 1.0f;                              // "hold": seconds the finger rests first; 0 swipes at once
    bool gotov = false;                                // "ready": it has rested, the swipe may go
    Color gotovColor{0.184f, 0.561f, 0.227f, 1};       // the instruction's colour once ready

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void Swipe(SwipeDirection sd);
    // "Close": raises event 1 and hides the panel (also a close button and the back key).
    void Zakrit();

    // The direction of a finished touch from start to end (y up), or none when it is too short.
    static bool Direction(Vec2 from, Vec2 to, float minDist, SwipeDirection& out);

private:
    void NewDirection();
    void ShowReady(bool ready);
    long openedFrame_ = -1;
    double began_ = 0;   // when the counted touch came down
    Color textColor_{};  // the instruction's own colour
    bool haveTextColor_ = false;
};

}  // namespace zentik
