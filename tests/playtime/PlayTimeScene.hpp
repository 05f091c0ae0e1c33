// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The daily play-time limit on the real scenes: the clock pinned to a day, the limit set, and
// today's play already counted up to a chosen moment.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "frame/Chasy.hpp"
#include "frame/Dnevnik.hpp"
#include "parent/ParentControl.hpp"
#include "platform/render/Button.hpp"
#include "platform/services/Preferences.hpp"
#include "platform/services/SystemServices.hpp"
#include "support/TestWorld.hpp"

namespace zentik::testing {

class PlayTimeScene : public ::testing::Test {
protected:
    void SetUp() override { Day(2); }
    // 2 January 2027 (or another day of that month), 10 in the morning.
    void Day(int day) { w->system().SetClockForTests(SystemServices::LocalTime(2027, 1, day, 10, 0, 0)); }
    std::string Today() { return Dnevnik::DayKey(w->system().LocalNow()); }
    // A limit of `minutes` of which `left` seconds are still to play today.
    void SetLimit(int minutes, double left) {
        w->preferences().SetInt("playTimeLimitMinutes", minutes);
        Dnevnik::Get().AddSeconds(Today(), minutes * 60.0 - left);
        Dnevnik::Get().Save();
    }
    const Dnevnik::Den& Played() { return Dnevnik::Get().Day(Today()); }

    bool AdvanceUntil(const std::function<bool()>& done, double limit) { return w.AdvanceUntil(done, limit); }
    // The time of the first `ev` event named `name` (with `object`, if given); -1 when none.
    double TimeOf(const std::string& ev, const std::string& name, const std::string& object = "") {
        const long i = w.IndexOf(ev, name, object);
        return i < 0 ? -1 : w.trace[i]["t"].get<double>();
    }
    double RestLoaded() { return TimeOf("scene", "Rest"); }
    // The goodbye, said in the current language.
    double GoodbyeSaid() {
        for (const auto& l : w.trace)
            if (l["ev"] == "sound" && l["clip"] == "voice/" + w->localization().language() + "/otdih.ogg")
                return l["t"].get<double>();
        return -1;
    }
    bool shown(const std::string& name) {
        GameObject* o = w->Find(name, true);
        return o && o->activeInHierarchy();
    }
    // The arithmetic gate, open, answered right.
    void PassGate() {
        ASSERT_TRUE(AdvanceUntil([&] { return shown("okoshko"); }, 2));
        w.Advance(0.8);
        // Answers are held, as a grown-up does, not tapped.
        const std::string name = "massivKnopok" + std::to_string(ParentControl::instance->pravilnayaKnopka);
        GameObject* o = w->Find(name);
        ASSERT_TRUE(o) << name;
        const auto* hold = o->GetComponent<HoldButton>();
        ASSERT_TRUE(hold) << name << " is held, not tapped";
        w.Hold(name, hold->holdSeconds + 0.05);
        w.Advance(2);
    }

    TestWorld w;
};

}  // namespace zentik::testing
