// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/anim/Animator.hpp"

#include <limits>

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/core/Log.hpp"
#include "platform/core/Trace.hpp"
#include "platform/core/World.hpp"
#include "platform/render/Graphic.hpp"

namespace zentik {

// Plays keyframed clips on an object and its children, and reads those clips from scene data. Step
// drives each frame: Ready picks a state if none is current, time advances, ended clips hand over
// to their next state, then ApplyPose samples each track and writes it to the object TargetOf
// finds. SetTrigger and Play only change the state through Enter, so their effect shows at the
// next Step. The reader at the end checks every state name and key list at load, and the playing
// code relies on those checks.
ZENTIK_REGISTER(Animator) {
    t.field("states", &Animator::states)
        .field("speed", &Animator::speed)
        .method("SetTrigger", &Animator::SetTrigger)
        .method("Play", &Animator::Play);
}

// --- clips ---

Vec3 AnimTrack::ValueAt(float t) const {
    if (keys.empty()) return Vec3(0);
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The end checks above leave a key on both sides of t, so neither `after` nor the one before
    // it runs off the list. Of inner keys sharing one time, the last is taken, which makes the
    // value jump there.
    const auto after =
        std::upper_bound(keys.begin(), keys.end(), t, [](float x, const AnimKey& k) { return x < k.time; });
    const AnimKey& b = *after;
    const AnimKey& a = *(after - 1);
    const float span = b.time - a.time;
    // Linear between the two keys: with [0, 0] and [0.3, 20], t = 0.15 is halfway and gives 10.
    return span > 0 ? a.value + (b.value - a.value) * ((t - a.time) / span) : b.value;
}

// A sprite holds from its key until the next one; before the first key, the first sprite already
// shows. The static string gives the empty case something lasting to refer to.
const std::string& AnimTrack::SpriteAt(float t) const {
    static const std::string none;
    if (keys.empty()) return none;
    const auto after =
        std::upper_bound(keys.begin(), keys.end(), t, [](float x, const AnimKey& k) { return x < k.time; });
    return after == keys.begin() ? keys.front().sprite : (after - 1)->sprite;
}

// Returns the state's index, or -1 when no state has that name. Names are unique in states read
// from a scene, so the first match is the only one.
int AnimStates::Find(std::string_view name) const {
    for (size_t i = 0; i < size(); ++i)
        if ((*this)[i].name == name) return static_cast<int>(i);
    return -1;
}

// --- the controller ---

void Animator::OnEnable() { world().AddSystem(Stage::Late, this); }
// The state and its time are kept, so an animator enabled again carries on from where it stopped.
void Animator::OnDisable() { world().RemoveSystem(this); }

// Makes sure a state is current, entering the default one on first use; false only when there are
// no states. Doing this late lets code fill `states` after the component is enabled. The clamp
// covers a defaultState that no longer fits the list.
bool Animator::Ready() {
    if (current_ >= static_cast<int>(states.size())) current_ = -1;  // code replaced the states
    if (current_ < 0 && !states.empty())
        Enter(std::clamp(states.defaultState, 0, static_cast<int>(states.size()) - 1), 0);
    return current_ >= 0;
}

// Before the first state is entered this names the one Ready would enter, without entering it.
const std::string& Animator::currentState() const {
    static const std::string none;
    if (current_ >= 0) return states[current_].name;
    return states.empty() ? none : states[std::clamp(states.defaultState, 0, static_cast<int>(states.size()) - 1)].name;
}

// Fresh targets make each track look up its object again, report a missing child again and set its
// first sprite even if the same clip was already playing.
void Animator::Enter(int state, float time) {
    current_ = state;
    time_ = time;
    targets_.assign(states[state].tracks.size(), Target{});
    if (Trace::enabled()) Trace::Emit("animator", {{"object", gameObject().path()}, {"state", states[state].name}});
}

// The current state's own transition wins over `fromAny`. Calling Ready first lets a trigger sent
// before the first Step act from the default state. A trigger that leads to the current state
// restarts its clip.
void Animator::SetTrigger(std::string trigger) {
    if (!isActiveAndEnabled() || !Ready()) return;
    const AnimState& s = states[current_];
    if (auto it = s.on.find(trigger); it != s.on.end()) {
        Enter(states.Find(it->second), 0);
        return;
    }
    for (size_t i = 0; i < states.size(); ++i)
        if (std::find(states[i].fromAny.begin(), states[i].fromAny.end(), trigger) != states[i].fromAny.end()) {
            Enter(static_cast<int>(i), 0);
            return;
        }
}

// Unlike SetTrigger this does not ask whether the animator is enabled: on a disabled one the state
// changes now and the pose follows once it is stepped again.
void Animator::Play(std::string state) {
    const int i = states.Find(state);
    if (i < 0) {
        LogWarning("Animator on '" + gameObject().path() + "' has no state '" + state + "'");
        return;
    }
    Enter(i, 0);
}

// The present time asks for the very next frame; infinity asks for none.
double Animator::NextWake(const World& world) const {
    return isActiveAndEnabled() ? world.time() : std::numeric_limits<double>::infinity();
}

void Animator::Step(World&, float dt) {
    if (!Ready()) return;
    time_ += dt * speed;
    // Clips that end hand over to their next state, carrying the time left over; a chain of
    // empty clips cannot spin for ever.
    for (int hops = 0; hops < 16; ++hops) {
        const AnimState& s = states[current_];
        // With length 0.6 and time 0.7, the next state starts at 0.1, so a sequence of clips keeps
        // time whatever the frame rate. A clip with no `next` stays current and holds its end
        // pose.
        if (s.loop || s.next.empty() || time_ < s.length) break;
        Enter(states.Find(s.next), time_ - s.length);
    }
    ApplyPose();
}

// Finds a track's object once per entry into the state and remembers it. After that one search an
// empty reference just gives nullptr, so a child added later is not picked up until the state is
// entered again.
GameObject* Animator::TargetOf(size_t track) {
    Target& t = targets_[track];
    if (GameObject* o = t.object.get()) return o;
    if (t.resolved) return nullptr;  // reported once per entry into the state
    t.resolved = true;
    const std::string& path = states[current_].tracks[track].path;
    GameObject* o = path.empty() ? &gameObject() : gameObject().FindChild(path);
    if (!o) {
        LogWarning("Animator on '" + gameObject().path() + "', state '" + states[current_].name + "': no child '" +
                   path + "'");
        return nullptr;
    }
    t.object = o->ref();
    return o;
}

void Animator::ApplyPose() {
    const AnimState& s = states[current_];
    // Code may replace `states` while the current index still fits, and then no Enter has sized
    // the targets; TargetOf would index past the end.
    if (targets_.size() != s.tracks.size()) targets_.resize(s.tracks.size());
    // A looping clip wraps, so time 5 in a clip of length 2 samples at 1; others stop at their
    // end. The length test keeps fmod from dividing by zero.
    const float t = s.loop ? (s.length > 0 ? std::fmod(time_, s.length) : 0) : std::min(time_, s.length);
    for (size_t i = 0; i < s.tracks.size(); ++i) {
        const AnimTrack& track = s.tracks[i];
        GameObject* o = TargetOf(i);
        if (!o) continue;
        Transform& tr = o->transform;
        if (track.property == AnimProperty::Sprite) {
            const std::string& sprite = track.SpriteAt(t);
            // Compares with the sprite this track set last, not with what the object shows, so a
            // sprite changed by other code stays until the next different key.
            if (sprite == targets_[i].sprite) continue;
            targets_[i].sprite = sprite;
            for (Graphic* g : o->GetComponents<Graphic>()) g->SetSprite(sprite);
            continue;
        }
        const Vec3 v = track.ValueAt(t);
        switch (track.property) {
            case AnimProperty::Position:
                tr.localPosition = track.arity == 2 ? Vec3(v.x, v.y, tr.localPosition.z) : v;
                break;
            case AnimProperty::Rotation:
                if (track.arity == 1) {
                    // Only z is keyed, so the present x and y angles are read back and written
                    // again with it.
                    Vec3 e = tr.localEulerAngles();
                    e.z = v.x;
                    tr.SetLocalEulerAngles(e);
                } else {
                    tr.SetLocalEulerAngles(v);
                }
                break;
            case AnimProperty::Scale:
                // One number scales all three axes alike; two leave z as it was.
                tr.localScale = track.arity == 1 ? Vec3(v.x) : track.arity == 2 ? Vec3(v.x, v.y, tr.localScale.z) : v;
                break;
            case AnimProperty::Alpha:
                for (Graphic* g : o->GetComponents<Graphic>()) g->color.a = v.x;
                break;
            // Handled before the switch; listed so that the switch names every property.
            case AnimProperty::Sprite:
                break;
        }
    }
}

// --- scene fields ---

namespace {

struct PropertyInfo {
    const char* name;
    AnimProperty property;
    std::vector<int> arities;  // accepted numbers per key; empty: a sprite path
};

// A property added here also needs a case in ApplyPose and its name in ReadTrack's error message.
const std::vector<PropertyInfo>& Properties() {
    static const std::vector<PropertyInfo> props{{"position", AnimProperty::Position, {2, 3}},
                                                 {"rotation", AnimProperty::Rotation, {1, 3}},
                                                 {"scale", AnimProperty::Scale, {1, 2, 3}},
                                                 {"alpha", AnimProperty::Alpha, {1}},
                                                 {"sprite", AnimProperty::Sprite, {}}};
    return props;
}

// Reads one "child/property" entry. The checks count on ctx.Fail not returning: `info`, for one,
// is used straight after its null test.
AnimTrack ReadTrack(const std::string& key, const nlohmann::json& j, const std::string& where, LoadContext& ctx) {
    AnimTrack track;
    // The last slash splits the key: "head/eyes/sprite" is property "sprite" of child "head/eyes",
    // while plain "scale" has an empty path.
    const auto slash = key.rfind('/');
    const std::string prop = slash == std::string::npos ? key : key.substr(slash + 1);
    track.path = slash == std::string::npos ? "" : key.substr(0, slash);
    const PropertyInfo* info = nullptr;
    for (const auto& p : Properties())
        if (prop == p.name) info = &p;
    if (!info)
        ctx.Fail(where + ": '" + key + "' animates no known property (position, rotation, scale, alpha, sprite)");
    track.property = info->property;
    if (!j.is_array() || j.empty()) ctx.Fail(where + ", '" + key + "': keys are a list [[time, value], ...]");
    // -1 means no key has set the count yet; the first numeric key does, and later ones must match
    // it. Sprite tracks never set it and end with 1.
    track.arity = -1;
    for (const auto& k : j) {
        if (!k.is_array() || k.size() != 2 || !k[0].is_number())
            ctx.Fail(where + ", '" + key + "': a key is [time, value]");
        AnimKey key1;
        key1.time = k[0].get<float>();
        if (key1.time < 0) ctx.Fail(where + ", '" + key + "': a key's time cannot be negative");
        // Equal times pass, which is how a track makes a sudden jump.
        if (!track.keys.empty() && key1.time < track.keys.back().time)
            ctx.Fail(where + ", '" + key + "': keys must be in order of time");
        const auto& v = k[1];
        int arity = 0;
        if (info->arities.empty()) {
            if (!v.is_string()) ctx.Fail(where + ", '" + key + "': a sprite key's value is a resource path");
            key1.sprite = v.get<std::string>();
        } else if (v.is_number()) {
            arity = 1;
            key1.value = Vec3(v.get<float>(), 0, 0);
        } else if (v.is_array()) {
            arity = static_cast<int>(v.size());
            // Vec3 has room for three numbers. A longer list still reports its full size as the
            // arity, so the check below rejects it.
            for (size_t i = 0; i < v.size() && i < 3; ++i) {
                if (!v[i].is_number()) ctx.Fail(where + ", '" + key + "': values are numbers");
                key1.value[static_cast<int>(i)] = v[i].get<float>();
            }
        } else {
            ctx.Fail(where + ", '" + key + "': values are numbers or [x, y(, z)]");
        }
        if (!info->arities.empty()) {
            // A list of one counts as a plain number: alpha takes [0.5] as well as 0.5.
            if (std::find(info->arities.begin(), info->arities.end(), arity) == info->arities.end())
                ctx.Fail(where + ", '" + key + "': " + prop + " takes " +
                         (prop == "rotation"   ? "a z angle or [x, y, z]"
                          : prop == "position" ? "[x, y] or [x, y, z]"
                          : prop == "scale"    ? "a number, [x, y] or [x, y, z]"
                                               : "a number"));
            if (track.arity >= 0 && arity != track.arity)
                ctx.Fail(where + ", '" + key + "': every key needs the same number of values");
            track.arity = arity;
        }
        track.keys.push_back(std::move(key1));
    }
    if (track.arity < 0) track.arity = 1;
    return track;
}

}  // namespace

// Two passes: the first builds the states, the second checks the names they refer to. `out` is
// emptied at the start, so a failed read does not leave the old states in place.
void FieldCodec<AnimStates>::Read(const nlohmann::json& j, AnimStates& out, LoadContext& ctx) {
    if (!j.is_array() || j.empty()) ctx.Fail("\"states\" is a list of states [{\"name\": ..., \"keys\": {...}}, ...]");
    static const std::set<std::string> kKeys{"name",    "length", "loop",    "next",   "on",
                                             "fromAny", "keys",   "default", "comment"};
    out.clear();
    out.defaultState = 0;
    bool defaultSeen = false;
    for (size_t i = 0; i < j.size(); ++i) {
        const auto& sj = j[i];
        std::string where = "state " + std::to_string(i);
        if (!sj.is_object() || !sj.contains("name") || !sj["name"].is_string() || sj["name"].get<std::string>().empty())
            ctx.Fail(where + ": every state needs a \"name\"");
        AnimState s;
        s.name = sj["name"].get<std::string>();
        where = "state '" + s.name + "'";
        if (out.Find(s.name) >= 0) ctx.Fail(where + " is listed twice");
        for (auto& [k, v] : sj.items())
            if (!kKeys.count(k)) ctx.Fail(where + ": unknown key '" + k + "'");
        if (sj.contains("keys")) {
            if (!sj["keys"].is_object()) ctx.Fail(where + ": \"keys\" maps \"child/property\" to keys");
            for (auto& [k, v] : sj["keys"].items()) s.tracks.push_back(ReadTrack(k, v, where, ctx));
        }
        // The longest track decides: tracks ending at 0.6 and 0.5 give 0.6. ReadTrack refuses
        // empty key lists, so back() always exists. An explicit "length" replaces this, cutting
        // later keys off or holding the last ones longer.
        for (const auto& t : s.tracks) s.length = std::max(s.length, t.keys.back().time);
        if (sj.contains("length")) {
            if (!sj["length"].is_number() || sj["length"].get<float>() < 0)
                ctx.Fail(where + ": \"length\" is seconds, 0 or more");
            s.length = sj["length"].get<float>();
        }
        if (sj.contains("loop")) {
            if (!sj["loop"].is_boolean()) ctx.Fail(where + ": \"loop\" is true or false");
            s.loop = sj["loop"].get<bool>();
        }
        if (s.loop && s.length <= 0) ctx.Fail(where + ": a state that loops needs a length above 0");
        if (sj.contains("next")) {
            if (!sj["next"].is_string()) ctx.Fail(where + ": \"next\" is a state's name");
            s.next = sj["next"].get<std::string>();
            if (s.loop) ctx.Fail(where + ": a state that loops never ends, so it has no \"next\"");
        }
        if (sj.contains("on")) {
            if (!sj["on"].is_object()) ctx.Fail(where + ": \"on\" maps triggers to states");
            for (auto& [trigger, target] : sj["on"].items()) {
                if (!target.is_string()) ctx.Fail(where + ": trigger '" + trigger + "' leads to a state's name");
                s.on[trigger] = target.get<std::string>();
            }
        }
        if (sj.contains("fromAny")) {
            const auto& fa = sj["fromAny"];
            if (!fa.is_array()) ctx.Fail(where + ": \"fromAny\" is a list of triggers");
            for (const auto& trigger : fa) {
                if (!trigger.is_string()) ctx.Fail(where + ": \"fromAny\" is a list of triggers");
                s.fromAny.push_back(trigger.get<std::string>());
            }
        }
        if (sj.contains("default")) {
            if (!sj["default"].is_boolean()) ctx.Fail(where + ": \"default\" is true or false");
            if (sj["default"].get<bool>()) {
                if (defaultSeen) ctx.Fail(where + ": only one state can be the default");
                // A separate flag, because defaultState is 0 both when nothing is marked and when
                // the first state is.
                defaultSeen = true;
                out.defaultState = static_cast<int>(i);
            }
        }
        out.push_back(std::move(s));
    }
    // Every state named must exist, and a trigger from any state must lead to one place.
    std::map<std::string, std::string> anyTrigger;
    // Has to wait until all states are read, since a state may lead to one listed after it.
    for (const auto& s : out) {
        const std::string where = "state '" + s.name + "'";
        if (!s.next.empty() && out.Find(s.next) < 0) ctx.Fail(where + ": \"next\" names no state '" + s.next + "'");
        for (const auto& [trigger, target] : s.on)
            if (out.Find(target) < 0)
                ctx.Fail(where + ": trigger '" + trigger + "' leads to no state '" + target + "'");
        for (const auto& trigger : s.fromAny) {
            auto [it, fresh] = anyTrigger.emplace(trigger, s.name);
            // The same state repeating a trigger in its own list is harmless and passes; only two
            // different states clash.
            if (!fresh && it->second != s.name)
                ctx.Fail(where + ": trigger '" + trigger + "' from any state already leads to '" + it->second + "'");
        }
    }
}

}  // namespace zentik
