// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A digit level of the real "Levels" scene reached the way a child does: the start button, then
// the next button until the carousel rests on it.
#include <string>
#include <vector>

#include "levels/LevelsScene.hpp"

namespace zentik::testing {

class DigitLevel : public LevelsScene {
protected:
    static std::string PathOf(int level) { return "content/level_" + std::to_string(level); }
    // The game started and the carousel moved on to `level`, whose start has run in the frame
    // just stepped.
    void GoTo(int level) {
        StartGame();
        for (int i = 1; i <= level; ++i) {
            w.Tap("nextButton");
            for (int frame = 0; frame < 180 && w.Events("message", "StartLevel", PathOf(i)).empty(); ++frame) w.Frame();
        }
        ASSERT_EQ(w.Events("message", "StartLevel", PathOf(level)).size(), 1u);
        level_ = level;
    }
    GameObject& root() { return *w->Find(PathOf(level_), true); }
    template <class C>
    C& controller() {
        return *root().GetComponent<C>();
    }
    // Every live object of that name, anywhere in the scene (copies share their names).
    std::vector<GameObject*> Named(const std::string& name) {
        std::vector<GameObject*> out;
        w->ForEachObject([&](GameObject& o) {
            if (o.name == name && o.activeInHierarchy() && !o.destroying()) out.push_back(&o);
        });
        return out;
    }
    // Sound events of one clip, from any object.
    size_t Sounds(const std::string& clip) {
        size_t n = 0;
        for (const auto& e : w.Events("sound"))
            if (e["clip"] == clip) ++n;
        return n;
    }
    // Advances to `seconds` after the moment `from`, to the frame.
    void AdvanceTo(double from, double seconds) { w.Advance(from + seconds - w->time()); }

    int level_ = 0;
};

}  // namespace zentik::testing
