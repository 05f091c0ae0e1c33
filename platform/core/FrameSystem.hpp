// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// FrameSystem: a subsystem that takes part in the world's frame (the order is in World.hpp).

namespace zentik {

class World;

// Where a FrameSystem runs in the frame (see the order in World.hpp): Late is stage 7,
// Physics 8, EndOfFrame 12.
enum class Stage { Late, Physics, EndOfFrame };

// A subsystem that takes part in the frame at its stage (physics, animation, audio, ...).
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void Step(World& world, float dt) = 0;
    // See World::NextWake. A system that cannot tell has work every frame.
    virtual double NextWake(const World& world) const;
};

}  // namespace zentik
