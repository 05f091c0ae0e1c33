// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/driver/Monkey.hpp"

#include <signal.h>
#include <unistd.h>

#include <iostream>
#include <map>
#include <random>

#include "platform/core/Log.hpp"
#include "platform/core/Tween.hpp"
#include "platform/driver/Script.hpp"
#include "platform/input/Input.hpp"
#include "platform/particles/ParticleSystem.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/services/Localization.hpp"
#include "platform/services/SystemServices.hpp"

namespace zentik {

namespace {

// Hard ceilings, far above any screen of the game (the main screen holds about 400 objects).
constexpr MonkeyCounts kCeiling{20000, 5000, 5000, 50000};

// For a sanitizer's report or a crash, which end the process without returning here: the seed and
// the event are written from the signal handler (async-signal-safe: no allocation, no stdio).
volatile sig_atomic_t gEvent = -1;
// Set before the handlers are installed and not changed afterwards, so the handler can read it.
uint64_t gSeed = 0;

// Fills the buffer from its end: 305 is stored as 5, 0, 3 going backwards and written from the
// last digit stored. The do loop gives "0" for zero, and the 20 digits of the largest value fit
// into 24 bytes.
void WriteNumber(uint64_t n) {
    char buf[24];
    int i = sizeof buf;
    do buf[--i] = static_cast<char>('0' + n % 10);
    while ((n /= 10) && i > 0);
    (void)!::write(2, buf + i, sizeof buf - static_cast<size_t>(i));
}

void OnFatalSignal(int sig) {
    const char a[] = "\nmonkey: stopped by a fatal signal; seed ";
    (void)!::write(2, a, sizeof a - 1);
    WriteNumber(gSeed);
    const char b[] = ", event ";
    (void)!::write(2, b, sizeof b - 1);
    WriteNumber(static_cast<uint64_t>(gEvent));
    (void)!::write(2, "\n", 1);
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

// The events follow from the seed and the state of the game. Adding, dropping or reordering a draw
// changes every event after it, and since the standard leaves the method of
// uniform_real_distribution open, a seed may play differently with another standard library.
class Monkey {
public:
    explicit Monkey(uint64_t seed) : random_(seed) {}

    // One random event through the script runner (the same input path as a scripted run).
    std::string Play(ScriptRunner& runner) {
        World& w = runner.world();
        const float width = static_cast<float>(w.screen().width), height = static_cast<float>(w.screen().height);
        ScriptCommand c;
        // Out of 100 rolls: 0-44 tap, 45-59 swipe, 60-62 back key, 63-94 wait, 95-99 change of
        // language.
        const int roll = Below(100);
        if (roll < 45) {
            c.verb = "tap-at";
            // Braces make the draws run from left to right; as arguments in parentheses their
            // order would be open and a seed could play differently. One tap in four then aims at
            // a target, if there is one, since few random points would hit a button.
            Vec2 p{Uniform(0, width), Uniform(0, height)};
            if (Below(4) == 0)
                if (auto targets = Targets(w); !targets.empty()) p = targets[Below(static_cast<int>(targets.size()))];
            c.numbers = {p.x, p.y};
        } else if (roll < 60) {
            c.verb = "swipe";
            c.numbers = {Uniform(0, width), Uniform(0, height), Uniform(0, width), Uniform(0, height),
                         Uniform(0.05f, 0.6f)};
        } else if (roll < 63) {
            c.verb = "key";
            c.args = {"back"};
        } else if (roll < 95) {
            c.verb = "wait";
            // One wait in five is long, 1 to 4 seconds, so that slower timers and animations get
            // to finish.
            c.numbers = {Below(5) == 0 ? Uniform(1, 4) : Uniform(0.02f, 0.5f)};
        } else {
            c.verb = "lang";
            const auto& names = Localization::Languages();
            // Now and then a name that is not one, or not text at all.
            const int pick = Below(static_cast<int>(names.size()) + 2);
            c.args = {pick < static_cast<int>(names.size())    ? names[static_cast<size_t>(pick)]
                      : pick == static_cast<int>(names.size()) ? std::string("Klingon")
                                                               : std::string("\xff\xfe")};
        }
        std::string error;
        if (!runner.Run(c, error)) return c.verb + ": " + error;
        return {};
    }

private:
    // Gives 0 to n - 1. n must be above zero, which is why an empty target list is ruled out
    // before the call.
    int Below(int n) { return static_cast<int>(random_() % static_cast<uint64_t>(n)); }
    float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(random_); }

    // The screen centres of everything that takes a tap now: buttons, props, toggles.
    static std::vector<Vec2> Targets(World& w) {
        std::vector<Vec2> out;
        w.ForEachObject([&](GameObject& o) {
            if (!o.activeInHierarchy()) return;
            for (auto& comp : o.components())
                if (auto* t = dynamic_cast<PointerTarget*>(comp.get()); t && comp->enabled()) {
                    out.push_back(t->ScreenCenter());
                    // An object with several targets counts once, so it is not picked more often
                    // than others.
                    break;
                }
        });
        return out;
    }

    std::mt19937_64 random_;
};

}  // namespace

// Inactive objects' particle systems are included, so particles held by hidden objects count too.
MonkeyCounts CountLiving(World& world) {
    MonkeyCounts c;
    world.ForEachObject([&](GameObject&) { ++c.objects; });
    c.tweens = world.tweens().count();
    c.routines = world.routineCount();
    for (auto* p : world.FindObjectsOfType<ParticleSystem>(true)) c.particles += p->particleCount();
    return c;
}

std::string OverLimit(const MonkeyCounts& now, const MonkeyCounts& first) {
    auto check = [](const char* what, size_t value, size_t seen, size_t ceiling) -> std::string {
        // Twice the first count plus 200, capped by the ceiling: 400 objects at first allow 1000,
        // 10000 allow 20000 instead of 20200, and a scene that began with none may hold 200.
        // Passing kCeiling as the first count makes the cap the only limit.
        const size_t allowed = std::min(ceiling, 2 * seen + 200);
        if (value <= allowed) return {};
        return std::string(what) + ": " + std::to_string(value) + " (the scene held " + std::to_string(seen) +
               " when first entered; at most " + std::to_string(allowed) + ")";
    };
    for (auto s : {check("objects", now.objects, first.objects, kCeiling.objects),
                   check("tweens", now.tweens, first.tweens, kCeiling.tweens),
                   check("routines", now.routines, first.routines, kCeiling.routines),
                   check("particles", now.particles, first.particles, kCeiling.particles)})
        if (!s.empty()) return s;
    return {};
}

int RunMonkey(const Options& options, const Screenshot& screenshot) {
    gSeed = options.seed;
    SetLogToStderr(false);  // a million events of "not a readable name" say nothing; failures do
    for (int sig : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) ::signal(sig, OnFatalSignal);
    Monkey monkey(options.seed);
    std::map<std::string, MonkeyCounts> firstSeen, most;
    long event = 0, starts = 0, sceneChanges = 0;
    auto fail = [&](const std::string& why) {
        std::cerr << "monkey: seed " << options.seed << ", event " << event << ": " << why << "\n";
        return 1;
    };
    // The whole game, from its first scene as a child meets it: nothing may leave it (a store
    // page, the mail) and a kiosk may not quit; only a grown-up past a gate does that. A run put
    // straight into a scene (--scene) skips whatever leads there, so it only counts them.
    const bool wholeGame = options.scene.empty();
    long addresses = 0, kioskQuits = 0;
    std::string opened;
    Options life = options;
    while (event < options.monkey) {
        // A life of the game: from its start to its quit (or the last event).
        Game game(life);
        if (std::string failure = game.Boot(); !failure.empty()) return fail("the game does not start: " + failure);
        ++starts;
        life.trace.clear();  // the trace holds the first life; later ones would overwrite it
        World& w = game.world();
        w.system().SetUrlOpener([&opened](const std::string& url) {
            opened = url;
            return true;
        });
        const bool kiosk = w.system().settings().kiosk;
        ScriptRunner runner(w);
        runner.stepFrame = [&w] { w.Step(Game::kStep); };
        if (screenshot)
            runner.screenshot = [&w, &screenshot](const std::string& f, std::string& e) { return screenshot(w, f, e); };
        bool changed = true;  // the first scene counts as entered
        w.scenes().AddLoadedListener(&changed, [&changed](const std::string&) { changed = true; });
        while (event < options.monkey && !w.system().quitRequested()) {
            gEvent = static_cast<sig_atomic_t>(event);
            if (std::string why = monkey.Play(runner); !why.empty()) return fail(why);
            if (!opened.empty()) {
                ++addresses;
                if (wholeGame) return fail("left the game without a grown-up: opened " + opened);
                opened.clear();
            }
            if (kiosk && w.system().quitRequested()) {
                ++kioskQuits;
                if (wholeGame) return fail("a kiosk quit without a grown-up");
            }
            ++event;
            // Between scene changes only the ceilings, now and then: a runaway within one screen.
            if (event % 64 == 0)
                if (std::string over = OverLimit(CountLiving(w), kCeiling); !over.empty())
                    return fail("in " + w.scenes().currentScene() + ": " + over);
            if (changed) {
                changed = false;
                const std::string& scene = w.scenes().currentScene();
                ++sceneChanges;
                const MonkeyCounts now = CountLiving(w);
                auto [it, first] = firstSeen.try_emplace(scene, now);
                MonkeyCounts& m = most[scene];
                m = {std::max(m.objects, now.objects), std::max(m.tweens, now.tweens),
                     std::max(m.routines, now.routines), std::max(m.particles, now.particles)};
                if (std::string over = OverLimit(now, it->second); !over.empty())
                    return fail("after entering " + scene + ": " + over);
            }
        }
        w.scenes().RemoveLoadedListener(&changed);
    }
    std::cerr << "monkey: seed " << options.seed << ": " << event << " events, " << starts << " starts, "
              << sceneChanges << " scene changes, " << addresses << " addresses opened, " << kioskQuits
              << " kiosk quits, every check held\n";
    for (auto& [scene, m] : most)
        std::cerr << "  " << scene << ": at most " << m.objects << " objects, " << m.tweens << " tweens, " << m.routines
                  << " routines, " << m.particles << " particles on entering\n";
    return 0;
}

}  // namespace zentik
