// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/driver/Script.hpp"

#include <cmath>
#include <iostream>
#include <sstream>

#include "platform/anim/Animator.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Trace.hpp"
#include "platform/core/World.hpp"
#include "platform/files/Files.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Canvas.hpp"
#include "platform/render/Graphic.hpp"
#include "platform/render/Image.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/Text.hpp"
#include "platform/services/Camera.hpp"
#include "platform/services/Localization.hpp"
#include "platform/services/SystemServices.hpp"

namespace zentik {

namespace {
// Reads scripts and plays them against a World in frames of a sixtieth of a second. ParseScript
// checks each line against the table of verbs and converts its numbers, so ScriptRunner::Run can
// index arguments and numbers without checking them again; commands should therefore come from the
// parser. Run places input between frames, and Advance is where frames are stepped, through
// `stepFrame`, which must be set before a command that advances. A new verb needs both a row in
// the table and a branch in Run, or it parses and then does nothing.
struct Verb {
    const char* name;
    int minArgs, maxArgs;
    bool numeric;
};
// The columns are the name, the fewest and the most arguments, and whether every argument is a
// number. "hold" is not marked numeric, since its first argument is an object; its time is
// converted separately in ParseScript.
const Verb kVerbs[] = {{"wait", 1, 1, true},    {"tap", 1, 1, false},  {"tap-at", 2, 2, true},    {"swipe", 4, 6, true},
                       {"key", 1, 1, false},    {"lang", 1, 1, false}, {"dump", 1, 1, false},     {"shot", 1, 1, false},
                       {"quit", 0, 0, false},   {"hold", 2, 2, false}, {"multi-tap", 4, 4, true}, {"drag", 4, 5, true},
                       {"targets", 0, 0, false}};
}  // namespace

// `out` is assigned only after the whole file has parsed, so on failure the caller's list is left
// as it was.
bool LoadScriptFile(const std::string& file, std::vector<ScriptCommand>& out) {
    auto text = files::ReadText(file);
    if (!text) {
        std::cerr << "cannot read the script " << file << "\n";
        return false;
    }
    std::string error;
    auto parsed = ParseScript(*text, error);
    if (!parsed) {
        std::cerr << file << ": " << error << "\n";
        return false;
    }
    out = std::move(*parsed);
    return true;
}

int RunScript(ScriptRunner& runner, const std::vector<ScriptCommand>& commands, const std::string& file) {
    World& w = runner.world();
    for (const auto& c : commands) {
        std::string error;
        if (!runner.Run(c, error)) {
            std::cerr << file << ": " << error << "\n";
            return 3;
        }
        // Looked at after every command, since either the script or the game itself may have ended
        // the run during it.
        if (runner.quit() || w.system().quitRequested()) break;
    }
    // Reached at the end of the script and after the "quit" verb; when the quit came through the
    // system services, no event is added here.
    if (!w.system().quitRequested()) Trace::Emit("quit");
    return 0;
}

std::optional<std::vector<ScriptCommand>> ParseScript(const std::string& text, std::string& error) {
    std::vector<ScriptCommand> out;
    std::istringstream in(text);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines are counted too, so the number in an error is the line's place
        // in the file.
        ++n;
        // A file with CRLF line ends leaves a '\r' here. Splitting into words would skip it, but
        // the error message quotes the whole line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        ScriptCommand c;
        c.line = n;
        // A '#' starts a comment only at the first word; later in a line it is an ordinary
        // argument.
        if (!(words >> c.verb) || c.verb[0] == '#') continue;
        std::string w;
        while (words >> w) c.args.push_back(w);
        const Verb* verb = nullptr;
        for (const auto& v : kVerbs)
            if (c.verb == v.name) verb = &v;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(n) + ": " + why + ": " + line;
            return std::nullopt;
        };
        if (!verb) return fail("unknown command '" + c.verb + "'");
        if (static_cast<int>(c.args.size()) < verb->minArgs || static_cast<int>(c.args.size()) > verb->maxArgs)
            return fail("wrong number of arguments");
        if (verb->numeric) {
            for (auto& a : c.args) {
                try {
                    size_t used = 0;
                    const float f = std::stof(a, &used);
                    // stof stops quietly at the first character it cannot use ("12px" uses 2 of 4)
                    // and accepts "nan" and "inf". Throwing sends these cases to the same catch as
                    // stof's own errors.
                    if (used != a.size() || !std::isfinite(f)) throw std::invalid_argument(a);
                    c.numbers.push_back(f);
                } catch (...) {
                    return fail("'" + a + "' is not a number");
                }
            }
            if (c.verb == "wait" && c.numbers[0] < 0) return fail("cannot wait a negative time");
            // The time is optional, so its index is valid only when more than four numbers were
            // given.
            if ((c.verb == "swipe" || c.verb == "drag") && c.numbers.size() > 4 && c.numbers[4] < 0)
                return fail("cannot move for a negative time");
            if (c.verb == "swipe" && c.numbers.size() > 5 && c.numbers[5] < 0)
                return fail("cannot rest for a negative time");
        }
        // `numbers` ends up with the time alone, at index 0, while the object stays in args[0].
        // Zero is allowed; Run stretches it to one frame.
        if (c.verb == "hold") {  // an object, then the seconds the finger stays down
            try {
                size_t used = 0;
                const float f = std::stof(c.args[1], &used);
                if (used != c.args[1].size() || !std::isfinite(f) || f < 0) throw std::invalid_argument(c.args[1]);
                c.numbers.push_back(f);
            } catch (...) {
                return fail("'" + c.args[1] + "' is not a time to hold");
            }
        }
        if (c.verb == "key" && c.args[0] != "back") return fail("the only key is 'back'");
        // The length test asks for at least one character before ".png" and, coming first, keeps
        // `size() - 4` from wrapping round on a short name.
        if (c.verb == "shot" && (c.args[0].size() < 5 || c.args[0].substr(c.args[0].size() - 4) != ".png"))
            return fail("a shot is a .png file");
        out.push_back(std::move(c));
    }
    return out;
}

// Rounds to whole frames: 0.25 s is 15 frames, while 0.005 s is 0.3 of a frame and runs none. Once
// `quit_` is set no more frames run, so a gesture cut short by a quit still sends its remaining
// input but steps nothing.
void ScriptRunner::Advance(double seconds) {
    const long frames = std::lround(seconds * 60.0);
    for (long i = 0; i < frames && !quit_; ++i) {
        stepFrame();
        if (world_.system().quitRequested()) quit_ = true;
    }
}

// Press and release are a frame apart, so the game runs one frame with the finger down and one
// after it is lifted.
bool ScriptRunner::Tap(float x, float y) {
    world_.input().PointerDown(0, {x, y});
    Advance(1.0 / 60.0);
    world_.input().PointerUp(0, {x, y});
    Advance(1.0 / 60.0);
    return true;
}

// Used by multi-tap and drag; tap, hold and swipe talk to the input directly and bypass the
// `finger` hook.
void ScriptRunner::Finger(FingerPhase phase, int id, Vec2 screen) {
    if (finger) {
        finger(phase, id, screen);
        return;
    }
    Input& in = world_.input();
    if (phase == FingerPhase::Down)
        in.PointerDown(id, screen);
    else if (phase == FingerPhase::Move)
        in.PointerMove(id, screen);
    else
        in.PointerUp(id, screen);
}

// Carries out one command. Failures found here depend on the state of the game, such as an object
// that is not there; mistakes in the text itself were caught by ParseScript.
bool ScriptRunner::Run(const ScriptCommand& c, std::string& error) {
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(c.line) + ": " + why;
        return false;
    };
    if (c.verb == "wait") {
        Advance(c.numbers[0]);
    } else if (c.verb == "tap" || c.verb == "hold") {
        GameObject* o = world_.Find(c.args[0]);
        if (!o) return fail("no active object '" + c.args[0] + "'");
        Vec2 p;
        UiFrame frame;
        // The order matters: a pointer target knows its own centre on screen, a canvas element has
        // a rectangle, and only what has neither is projected through the main camera.
        if (auto* shape = o->GetComponent<PointerTarget>()) {
            p = shape->ScreenCenter();
        } else if (ComputeUiFrame(*o, frame)) {
            p = frame.ToScreen(frame.center());  // an element of a canvas: its own rectangle
        } else if (Camera* cam = world_.mainCamera()) {
            p = cam->WorldToScreen(o->transform.position());
        } else {
            return fail("no camera to place the " + c.verb + " on '" + c.args[0] + "'");
        }
        if (c.verb == "tap") {
            Tap(p.x, p.y);
        } else {
            world_.input().PointerDown(0, p);
            // At least one frame passes between press and release, even for "hold NAME 0". The
            // point was worked out before the press, so the finger does not follow an object that
            // moves.
            Advance(std::max(1.0 / 60.0, static_cast<double>(c.numbers[0])));
            world_.input().PointerUp(0, p);
            Advance(1.0 / 60.0);
        }
    } else if (c.verb == "tap-at") {
        Tap(c.numbers[0], c.numbers[1]);
    } else if (c.verb == "swipe") {
        const Vec2 a{c.numbers[0], c.numbers[1]}, b{c.numbers[2], c.numbers[3]};
        const float seconds = c.numbers.size() > 4 ? c.numbers[4] : 0.25f;
        // Never less than one, so that a swipe of 0 seconds still makes a move to its end point.
        const int frames = std::max(1, static_cast<int>(std::lround(seconds * 60)));
        world_.input().PointerDown(0, a);
        Advance(1.0 / 60.0);
        if (c.numbers.size() > 5 && c.numbers[5] > 0) Advance(c.numbers[5]);  // resting before it moves
        // Counting from 1 to `frames` skips the start, already pressed, and makes the last step
        // reach the end. From x 100 to 400 in the default 15 frames, each step is 20 pixels: 120,
        // 140 and so on to 400.
        for (int i = 1; i <= frames; ++i) {
            world_.input().PointerMove(0, a + (b - a) * (static_cast<float>(i) / static_cast<float>(frames)));
            Advance(1.0 / 60.0);
        }
        world_.input().PointerUp(0, b);
        Advance(1.0 / 60.0);
    } else if (c.verb == "multi-tap") {
        const Vec2 a{c.numbers[0], c.numbers[1]}, b{c.numbers[2], c.numbers[3]};
        // Both fingers go down before any frame is run, so the game meets them in the same frame;
        // the same holds for the lifts.
        Finger(FingerPhase::Down, 0, a);
        Finger(FingerPhase::Down, 1, b);
        Advance(1.0 / 60.0);
        Finger(FingerPhase::Up, 0, a);
        Finger(FingerPhase::Up, 1, b);
        Advance(1.0 / 60.0);
    } else if (c.verb == "drag") {
        const Vec2 a{c.numbers[0], c.numbers[1]}, b{c.numbers[2], c.numbers[3]};
        const float seconds = c.numbers.size() > 4 ? c.numbers[4] : 0.5f;
        const int frames = std::max(1, static_cast<int>(std::lround(seconds * 60)));
        // Moves like a swipe, but through Finger and with a default of 0.5 s, which is 30 frames.
        Finger(FingerPhase::Down, 0, a);
        Advance(1.0 / 60.0);
        for (int i = 1; i <= frames; ++i) {
            Finger(FingerPhase::Move, 0, a + (b - a) * (static_cast<float>(i) / static_cast<float>(frames)));
            Advance(1.0 / 60.0);
        }
        Finger(FingerPhase::Up, 0, b);
        Advance(1.0 / 60.0);
    } else if (c.verb == "key") {
        world_.input().Back();
        Advance(1.0 / 60.0);
    } else if (c.verb == "lang") {
        // Unlike "key", this runs no frame of its own; a script that wants to see frames in the
        // new language must wait.
        world_.localization().SetLanguage(c.args[0]);
    } else if (c.verb == "dump") {
        // The active object first: a template and its copy share a name.
        GameObject* o = world_.Find(c.args[0]);
        // Falls back to inactive objects, so a hidden one can be dumped as well; its "active"
        // field then tells.
        if (!o) o = world_.Find(c.args[0], true);
        if (!o) return fail("no object '" + c.args[0] + "'");
        // Rounds to four decimals. Adding 0 turns a negative zero positive: -0.00001 rounds to -0,
        // and -0 + 0 is 0.
        auto clean = [](Vec3 v) {  // no "-0" and no float noise in the trace
            for (int i = 0; i < 3; ++i) v[i] = std::round(v[i] * 10000.0f) / 10000.0f + 0.0f;
            return v;
        };
        const Vec3 p = clean(o->transform.position()), s = clean(o->transform.localScale),
                   r = clean(o->transform.eulerAngles());
        nlohmann::ordered_json fields = {{"object", o->path()},
                                         {"active", o->activeInHierarchy()},
                                         {"position", {p.x, p.y, p.z}},
                                         {"scale", {s.x, s.y, s.z}},
                                         {"rotation", {r.x, r.y, r.z}}};
        if (auto* g = o->GetComponent<Graphic>()) {
            fields["alpha"] = g->color.a;
            auto round = [](float f) { return std::round(f * 10000.0f) / 10000.0f + 0.0f; };
            fields["color"] = {round(g->color.r), round(g->color.g), round(g->color.b), round(g->color.a)};
        }
        if (auto* sprite = o->GetComponent<SpriteRenderer>()) fields["sprite"] = sprite->sprite.path;
        // Comes after the SpriteRenderer, so on an object with both the Image's path is the one
        // written.
        if (auto* image = o->GetComponent<Image>()) fields["sprite"] = image->sprite.path;
        // The text shown (phrases are already looked up); a button's is its label, the first text below it.
        if (auto* text = o->GetComponentInChildren<Text>(true)) fields["text"] = text->text;
        if (auto* anim = o->GetComponent<Animator>()) fields["enabled"] = anim->enabled();
        // The field is missing when there are no children. Those being destroyed are left out, so
        // the list can also be present but empty.
        if (!o->children().empty()) {
            nlohmann::ordered_json names = nlohmann::ordered_json::array();
            for (const auto& child : o->children())
                if (!child->destroying()) names.push_back(child->name);
            fields["children"] = names;
        }
        Trace::Emit("state", fields);
    } else if (c.verb == "targets") {
        // What a finger can reach now, as the hit test ranks it: the top-most first.
        auto px = [](float f) { return std::round(static_cast<double>(f) * 10.0) / 10.0 + 0.0; };
        for (const Input::Target& t : world_.input().Targets()) {
            // The rectangle is written as the box's minimum corner and then its size, not two
            // corners, each rounded to a tenth of a pixel.
            const Vec2 size = t.box.size();
            Trace::Emit("target", {{"object", t.object->path()},
                                   {"rect", {px(t.box.min.x), px(t.box.min.y), px(size.x), px(size.y)}}});
        }
    } else if (c.verb == "shot") {
        std::string why;
        // Without a way to take pictures this is only a warning, so one script can run with and
        // without a window. A picture that was tried and failed stops the run.
        if (!screenshot) {
            LogWarning("shot " + c.args[0] + ": not available headless");
        } else if (!screenshot(c.args[0], why)) {
            return fail("shot " + c.args[0] + ": " + why);
        }
    } else if (c.verb == "quit") {
        // Only sets the flag; RunScript leaves its loop once this command has returned.
        quit_ = true;
    }
    return true;
}

}  // namespace zentik
