// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "parent/ParentControlOld.hpp"

#include <cmath>

#include "platform/core/EventBus.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/Pointer.hpp"
#include "platform/services/Localization.hpp"

namespace zentik {

ZENTIK_REGISTER(ParentControlOld) {
    t.field("minSwipeDist", &ParentControlOld::minSwipeDist)
        .field("result", &ParentControlOld::result)
        .field("uderjat", &ParentControlOld::uderjat)
        .field("gotovColor", &ParentControlOld::gotovColor)
        .method("Zakrit", &ParentControlOld::Zakrit);
}

const char* SwipeDirectionName(SwipeDirection d) {
    switch (d) {
        case SwipeDirection::Up:
            return "Up";
        case SwipeDirection::Down:
            return "Down";
        case SwipeDirection::Right:
            return "Right";
        case SwipeDirection::Left:
            return "Left";
    }
    return "Up";
}

void ParentControlOld::Start() { NewDirection(); }

void ParentControlOld::ShowReady(bool ready) {
    gotov = ready;
    Text* text = result.get();
    if (!text) return;
    if (!haveTextColor_) {
        textColor_ = text->color;
        haveTextColor_ = true;
    }
    text->color = ready ? gotovColor : textColor_;
}

void ParentControlOld::OnEnable() {
    swiping = false;  // a touch from before the panel opened is not its first touch
    ShowReady(false);
    // The tap that opened the panel ends in the frame it opens: that touch is not an answer.
    openedFrame_ = world().frameCount();
    NewDirection();
}

void ParentControlOld::NewDirection() {
    tekDirection = static_cast<SwipeDirection>(world().random().FromTo(0, 3));
    Localization& l = world().localization();
    std::string line = l.Text("parentcontroltext").value_or("{0}");
    const std::string direction = l.Text(SwipeDirectionName(tekDirection)).value_or(SwipeDirectionName(tekDirection));
    if (const auto at = line.find("{0}"); at != std::string::npos) line.replace(at, 3, direction);
    if (Text* text = result.get()) text->SetText(line);
}

bool ParentControlOld::Direction(Vec2 from, Vec2 to, float minDist, SwipeDirection& out) {
    const Vec2 d = to - from;
    if (!(std::hypot(d.x, d.y) > minDist)) return false;
    if (std::abs(d.x) > std::abs(d.y))
        out = d.x > 0 ? SwipeDirection::Right : SwipeDirection::Left;
    else
        out = d.y > 0 ? SwipeDirection::Up : SwipeDirection::Down;
    return true;
}

void ParentControlOld::Update() {
    const auto& touches = world().input().touches();
    if (touches.empty() || world().frameCount() == openedFrame_) return;
    const Touch& touch = touches.front();
    // The engine's screen points have y down; the gate's directions have y up.
    const Vec2 position(touch.position.x, static_cast<float>(world().screen().height) - touch.position.y);
    switch (touch.phase) {
        case TouchPhase::Cancelled:
            swiping = false;
            break;
        case TouchPhase::Ended: {
            SwipeDirection direction;
            if (swiping && (gotov || uderjat <= 0) && Direction(lastPosition, position, minSwipeDist, direction))
                Swipe(direction);
            else
                Zakrit();
            break;
        }
        case TouchPhase::Began:
            swiping = true;
            lastPosition = position;
            began_ = world().time();
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (!swiping || gotov || uderjat <= 0) break;
            if (std::hypot(position.x - lastPosition.x, position.y - lastPosition.y) > minSwipeDist) {
                swiping = false;  // set off before it had rested: this touch only closes the gate
            } else if (world().time() - began_ >= uderjat) {
                lastPosition = position;  // the swipe is measured from where the finger rested
                ShowReady(true);
            }
            break;
    }
}

void ParentControlOld::Swipe(SwipeDirection sd) {
    if (sd == tekDirection) world().events().Raise(kPassed);
    Zakrit();
}

void ParentControlOld::Zakrit() {
    // The object goes inactive first: a listener that opens the gate again gets a fresh one.
    gameObject().SetActive(false);
    world().events().Raise(kClosed);
}

}  // namespace zentik
