// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Animation controllers: an Animator plays one state at a time; a state is a clip of keyframed
// properties of the object and its children. Named triggers and the end of a clip move it to
// another state. It is advanced in the late stage of the frame (after tweens, so where both
// animate the same property the animator wins) while it is enabled in an active object; a
// disabled animator ignores triggers and its pose stays as it was.
//
// In a scene file (docs/physics-animation-particles.md has it all):
//     { "type": "Animator", "states": [
//         { "name": "idle", "loop": true, "length": 2,
//           "keys": { "scale": [[0, 1], [1, 1.1], [2, 1]] },
//           "on": { "smotrit": "look" } },
//         { "name": "look", "length": 0.6, "next": "idle", "fromAny": ["vzglyad"],
//           "keys": { "head/rotation": [[0, 0], [0.3, 20], [0.6, 0]],
//                     "head/eyes/sprite": [[0, "owl/eyes_open.svg"], [0.5, "owl/eyes_shut.svg"]] } } ] }
// The first state is the default one, unless another says "default": true.
#include <map>
#include <string>
#include <vector>

#include "platform/core/FrameSystem.hpp"
#include "platform/core/Registry.hpp"

namespace zentik {

enum class AnimProperty { Position, Rotation, Scale, Sprite, Alpha };

struct AnimKey {
    float time = 0;
    Vec3 value{0, 0, 0};
    std::string sprite;
};

// One property of one object, keyed over time: numbers interpolate linearly, sprites step.
struct AnimTrack {
    std::string path;  // from the animator's object, "a/b"; "" is the object itself
    AnimProperty property = AnimProperty::Position;
    // Numbers per key: rotation 1 (z) or 3 (x, y, z); position 2 (x, y) or 3; scale 1 (all
    // axes), 2 or 3; alpha 1. Axes that are not keyed keep their values.
    int arity = 1;
    std::vector<AnimKey> keys;  // by time

    Vec3 ValueAt(float t) const;
    const std::string& SpriteAt(float t) const;
};

struct AnimState {
    std::string name;
    float length = 0;  // seconds; by default the last key's time
    bool loop = false;
    std::string next;                       // after a clip that does not loop
    std::map<std::string, std::string> on;  // trigger → state, from this state
    std::vector<std::string> fromAny;       // triggers that lead here from any state
    std::vector<AnimTrack> tracks;
};

struct AnimStates : std::vector<AnimState> {
    int Find(std::string_view name) const;
    int defaultState = 0;
};

class Animator : public Component, public FrameSystem {
    ZENTIK_COMPONENT(Animator, Component)
public:
    AnimStates states;
    float speed = 1;

    // Follows the transition for `trigger` from the current state (or, failing that, from any
    // state); a trigger with no transition is dropped. Ignored while disabled.
    void SetTrigger(std::string trigger);
    // Goes to a state at once, from its start.
    void Play(std::string state);
    const std::string& currentState() const;
    float stateTime() const { return time_; }

    void Step(World& world, float dt) override;
    // Every frame while it runs (its keys move things); nothing while disabled or inactive.
    double NextWake(const World& world) const override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Target {
        Ref<GameObject> object;
        std::string sprite;  // the sprite last set, so that a step key is set once
        bool resolved = false;
    };
    bool Ready();
    void Enter(int state, float time);
    void ApplyPose();
    GameObject* TargetOf(size_t track);

    int current_ = -1;
    float time_ = 0;
    std::vector<Target> targets_;  // per track of the current state
};

// The states of an Animator: a list of states as above; fails loudly, naming the state, on
// unknown properties, keys out of order, values of the wrong shape and unknown state names.
template <>
struct FieldCodec<AnimStates> {
    static void Read(const nlohmann::json& j, AnimStates& out, LoadContext& ctx);
};

}  // namespace zentik
