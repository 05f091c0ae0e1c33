// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/core/World.hpp"

#include <algorithm>
#include <atomic>
#include <limits>

#include "platform/audio/AudioSystem.hpp"
#include "platform/core/EventBus.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Registry.hpp"
#include "platform/core/Routine.hpp"
#include "platform/core/Tasks.hpp"
#include "platform/core/Trace.hpp"
#include "platform/core/Tween.hpp"
#include "platform/input/Input.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/services/Camera.hpp"
#include "platform/services/Localization.hpp"
#include "platform/services/Preferences.hpp"
#include "platform/services/Resources.hpp"
#include "platform/services/SystemServices.hpp"

namespace zentik {

// Owns the tree of live objects, advances the game clock and runs every stage of a frame in a
// fixed order. Work asked for while handlers run is queued and carried out by the matching Run
// method; queued entries hold a Ref, so one whose target has died reads empty and is skipped. Tree
// changes go through TreeChanged, and mainCamera, RunStarts, RunUpdates and NextWake repeat their
// scans only when the version they saved differs from treeVersion_. Teardown runs through
// DestroyNow and ComponentGone, which also end a component's routines and calls.
struct World::RoutineEntry {
    // The entry owns the coroutine frame. An empty handle means the frame is gone and RunRoutines
    // may erase the entry.
    Routine::Handle handle;
    Ref<Component> owner;
    // Only compared by address, never followed; access to the component goes through the Ref
    // above.
    const Component* ownerKey;
    std::string name;
    // Shared with the RoutineHandle that StartRoutine returns, so done can still be read after
    // this entry is erased.
    std::shared_ptr<RoutineState> state;
    // True while the coroutine is on the call stack. Its frame must not be destroyed then, so
    // StopRoutines leaves that to Resume.
    bool running = false;
    bool stopped = false;
};

// Members are built in the order the class declares them: a service that receives *this must not
// use those declared after it in its constructor, and current() is not this world until the body
// runs.
World::World()
    : tweens_(std::make_unique<TweenEngine>(*this)),
      events_(std::make_unique<EventBus>()),
      random_(std::make_unique<Random>()),
      tasks_(Tasks::Current()),
      scenes_(std::make_unique<SceneManager>(*this)),
      localization_(std::make_unique<Localization>()),
      preferences_(std::make_unique<Preferences>()),
      resources_(std::make_unique<Resources>()),
      input_(std::make_unique<Input>(*this)),
      audio_(std::make_unique<AudioSystem>(*this)),
      system_(std::make_unique<SystemServices>()) {
    MakeCurrent();
    Trace::SetClock([this] { return time_; });
    system_->LoadSettings(resources_->Resolve("settings.json"), "");
}

World::~World() {
    // Tear down in a defined order: objects (their OnDestroy may still use services) first.
    for (auto& r : roots_) r->destroying_ = true;
    // roots_ is read afresh each turn because DestroyNow erases the object from it. A root made by
    // an OnDestroy is therefore destroyed here too.
    while (!roots_.empty()) {
        GameObject& last = *roots_.back();
        DestroyNow(last);
    }
    // Dropping a coroutine handle does not free its frame, so whatever is left must be destroyed
    // by hand before the entries go.
    for (auto& e : routines_)
        if (e->handle) e->handle.destroy();
    routines_.clear();
    if (current_ == this) {
        current_ = nullptr;
        Trace::SetClock(nullptr);
    }
}

// The tree owns the object, through its parent's children_ or through roots_. The returned
// reference survives growth of those vectors, since only the unique_ptr moves.
GameObject& World::CreateObject(std::string name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = obj.get();
    raw->scene_ = sceneGeneration_;
    raw->live_ = true;
    TreeChanged();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(obj));
    } else {
        roots_.push_back(std::move(obj));
    }
    // Traced after linking, so that path() is asked with the parent already set.
    TraceCreate(*raw);
    return *raw;
}

// Every object that comes alive is traced once, parent before children, as every destroyed one
// is: a trace then tells which objects exist at any moment.
void World::TraceCreate(const GameObject& o) {
    if (Trace::enabled()) Trace::Emit("create", {{"object", o.path()}});
}

// The first value handed out is 1, so the 0 that the saved cache versions start with never matches
// and the first use of each cache does a scan.
uint64_t World::NextTreeVersion() {
    static std::atomic<uint64_t> last{0};
    return ++last;
}

// Works in two passes: the whole batch is linked and marked live first, then woken. An Awake that
// looks for another adopted object can thus find it, whatever their order.
void World::AdoptRoots(std::vector<std::unique_ptr<GameObject>> roots, bool asScene) {
    std::vector<GameObject*> adopted;
    for (auto& r : roots) {
        adopted.push_back(r.get());
        roots_.push_back(std::move(r));
    }
    for (GameObject* r : adopted) {
        std::vector<GameObject*> stack{r};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            o->live_ = true;
            o->world_ = this;
            // Without asScene the objects keep the scene number they came with.
            if (asScene) o->scene_ = sceneGeneration_;
            TraceCreate(*o);
            for (auto& c : o->components_) NoteNewComponent(*c);
            // Pushed in reverse because the stack pops the last one first: children A, B go in as
            // B, A and come out as A, B, each followed by its own subtree.
            for (auto ch = o->children_.rbegin(); ch != o->children_.rend(); ++ch) stack.push_back(ch->get());
        }
    }
    TreeChanged();
    // Walks the saved pointers, not roots_, because a handler may create roots and make that
    // vector reallocate.
    for (GameObject* r : adopted) r->WakeUp();
}

// Same order as AdoptRoots for one subtree: link, mark live, queue the Starts, wake last. The
// scene number comes from the parent, not from the current generation.
void World::AdoptChild(std::unique_ptr<GameObject> child, GameObject& parent) {
    GameObject* raw = child.get();
    raw->parent_ = &parent;
    parent.children_.push_back(std::move(child));
    std::vector<GameObject*> stack{raw};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->live_ = true;
        o->scene_ = parent.scene_;
        TraceCreate(*o);
        for (auto& c : o->components_) NoteNewComponent(*c);
        for (auto ch = o->children_.rbegin(); ch != o->children_.rend(); ++ch) stack.push_back(ch->get());
    }
    TreeChanged();
    raw->WakeUp();
}

// Without a delay the object is flagged at once, so lookups skip it and further requests are
// ignored. With a delay it stays findable and may be queued again; the earliest request wins.
// Example: a request at time 10 with delay 2 is due at 12; a plain one at 11 destroys the object
// in that frame, and the entry for 12 later finds an empty Ref.
void World::Destroy(GameObject& object, float delay) {
    if (object.destroying_) return;
    if (delay <= 0) {
        object.destroying_ = true;
        TreeChanged();
        pendingDestroy_.push_back({object.ref(), {}, time_});
    } else {
        pendingDestroy_.push_back({object.ref(), {}, time_ + delay});
    }
}

// destroyed_ is set only when ComponentGone runs, so the component keeps working until the end of
// the frame and may be queued twice; the second entry then reads an empty Ref.
void World::Destroy(Component& component) {
    if (component.destroyed_) return;
    pendingDestroy_.push_back({{}, component.ref(), time_});
}

// The flag goes on the root because DestroySceneObjects looks at roots only; keeping a child
// therefore keeps its whole tree.
void World::KeepAcrossLoads(GameObject& object) {
    GameObject* r = object.root();
    r->keep_ = true;
}

// The order matters. OnDisable comes before the routines and calls are dropped, so what it starts
// is dropped with them. destroyed_ is set before OnDestroy, so StartRoutine refuses a routine from
// there. Event subscriptions go last, which also covers those made in OnDestroy. A component that
// never awoke gets no OnDestroy.
void World::ComponentGone(Component& c) {
    if (c.destroyed_) return;
    if (c.enableCalled_) {
        // Cleared before the call, so that OnDisable is not run twice if it leads back here.
        c.enableCalled_ = false;
        c.OnDisable();
    }
    c.destroyed_ = true;
    TreeChanged();
    StopRoutines(c);
    CancelCalls(c);
    if (c.awoken_) c.OnDestroy();
    events_->RemoveOwner(&c);
}

// Each nested call erases its object from o.children_, which is what ends the loop below.
// Unlinking o itself comes last, so handlers and the trace still see it in its place in the tree.
void World::DestroyNow(GameObject& o) {
    o.destroying_ = true;
    TreeChanged();
    // Children first, so that a parent's OnDestroy still sees a consistent object.
    while (!o.children_.empty()) DestroyNow(*o.children_.back());
    for (auto& c : o.components_) ComponentGone(*c);
    if (Trace::enabled() && o.live_) Trace::Emit("destroy", {{"object", o.path()}});
    tweens_->Cancel(o, false);
    auto& list = o.parent_ ? o.parent_->children_ : roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &o; });
    if (it != list.end()) {
        // Taken out of the list before it dies, so that its destructor runs when the list is whole
        // again and not in the middle of the erase.
        std::unique_ptr<GameObject> doomed = std::move(*it);
        list.erase(it);
        doomed.reset();  // the life token expires: every Ref to it reads empty from here
    }
}

void World::DestroySceneObjects() {
    std::vector<GameObject*> doomed;
    // Collected first, because DestroyNow erases from roots_ and would upset a loop over it.
    for (auto& r : roots_)
        if (!r->keep_) doomed.push_back(r.get());
    for (GameObject* o : doomed) DestroyNow(*o);
    pendingDestroy_.clear();
    // Objects created from here on carry the new number; kept ones retain the old.
    ++sceneGeneration_;
}

GameObject* World::Find(std::string_view nameOrPath, bool includeInactive) const {
    GameObject* found = nullptr;
    const auto slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        // For "A/B/C" the head is "A" and FindChild is asked for "B/C"; roots that share the name
        // are tried in turn.
        const auto head = nameOrPath.substr(0, slash);
        for (auto& r : roots_)
            if (r->name == head && !r->destroying_)
                if ((found = r->FindChild(nameOrPath.substr(slash + 1))) &&
                    (includeInactive || found->activeInHierarchy()))
                    return found;
    }
    ForEachObject([&](GameObject& o) {
        if (!found && o.name == nameOrPath && (includeInactive || o.activeInHierarchy())) found = &o;
    });
    return found;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    ForEachObject([&](GameObject& o) {
        // The walk cannot be cut short, so the test on found is what keeps the first match in tree
        // order.
        if (!found && o.tag == tag && o.activeInHierarchy()) found = &o;
    });
    return found;
}

std::vector<GameObject*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    ForEachObject([&](GameObject& o) {
        if (o.tag == tag && o.activeInHierarchy()) out.push_back(&o);
    });
    return out;
}

// Visits parents before children, in tree order, and skips an object being destroyed together with
// its subtree. Children are pushed after f has run, so those f adds to the object are visited too.
// f must not delete objects at once, since the stack holds plain pointers; Destroy only queues and
// is fine.
void World::ForEachObject(const std::function<void(GameObject&)>& f) const {
    std::vector<GameObject*> stack;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (o->destroying_) continue;
        f(*o);
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
    }
}

Camera* World::mainCamera() const {
    // Every change that could make another camera the main one (or end this one) changes the
    // tree's version, so the pointer is never kept past its camera.
    if (cameraVersion_ == treeVersion_) return camera_;
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    ForEachObject([&](GameObject& o) {
        if (tagged || !o.activeInHierarchy()) return;
        if (auto* c = o.GetComponent<Camera>()) {
            if (!c->enabled()) return;
            if (o.tag == "MainCamera") tagged = c;
            if (!first) first = c;
        }
    });
    camera_ = tagged ? tagged : first;
    // Saved for a null result too, so a tree without a camera is not searched on every call.
    cameraVersion_ = treeVersion_;
    return camera_;
}

// The pointer is not owned: a system must be removed before it dies.
void World::AddSystem(Stage stage, FrameSystem* system) { systems_.emplace_back(stage, system); }

void World::RemoveSystem(FrameSystem* system) {
    std::erase_if(systems_, [system](auto& p) { return p.second == system; });
}

// --- the frame ---

void World::Step(float dt) {
    // With several worlds alive, static helpers must reach the one being stepped, not the newest.
    MakeCurrent();
    dt_ = dt;
    time_ += dt;
    ++frame_;
    auto runStage = [&](Stage s) {
        // Goes by index and reads the size anew, so a system may add another while it steps; one
        // added to the same stage still runs in this frame.
        for (size_t i = 0; i < systems_.size(); ++i)
            if (systems_[i].first == s) systems_[i].second->Step(*this, dt);
    };
    input_->Dispatch();           // 1
    RunStarts();                  // 2
    RunUpdates();                 // 3
    RunCalls();                   // 4
    RunRoutines();                // 5
    tweens_->Step(dt);            // 6
    runStage(Stage::Late);        // 7
    runStage(Stage::Physics);     // 8
    RunDestruction();             // 9
    tasks_->Pump();               // the inline service's tasks (none on a pool)
    scenes_->ApplyPending();      // 10
    audio_->Step();               // 11
    runStage(Stage::EndOfFrame);  // 12
}

// This answer means the next frame: a system that gives it keeps World::NextWake from reporting
// any later time.
double FrameSystem::NextWake(const World& world) const { return world.time(); }

// Anything that needs every frame returns now at once; the rest takes the earliest due time. At
// time 10, with a call due at 12.5 and a routine waiting until 11, the result is 11. The final max
// turns an overdue time into now.
double World::NextWake() const {
    const double now = time_;
    if (tweens_->count() > 0 || scenes_->loadPending() || tasks_->waiting() > 0) return now;
    // A component on an inactive object waits for its Start until it is activated, which
    // something else (a call, a tap) does: only the ones that can start now count.
    if (startableVersion_ != treeVersion_) {
        startable_ = std::any_of(pendingStart_.begin(), pendingStart_.end(), [](const Ref<Component>& r) {
            const Component* c = r.get();
            return c && !c->started_ && !c->destroyed_ && c->isActiveAndEnabled();
        });
        startableVersion_ = treeVersion_;
    }
    if (startable_) return now;
    double wake = std::numeric_limits<double>::infinity();
    // A call whose owner is gone does nothing when it falls due, so it is no reason to wake.
    for (const Call& c : calls_)
        if (c.owner) wake = std::min(wake, c.due);
    for (const PendingDestroy& p : pendingDestroy_) wake = std::min(wake, p.due);
    for (const auto& e : routines_) {
        if (!e->handle || e->stopped) continue;
        const auto& promise = e->handle.promise();
        // No condition, or the -1 that Resume sets, means there is no known time to wait for, so
        // the routine must be looked at every frame.
        if (!promise.ready || promise.wakeAt < 0) return now;
        wake = std::min(wake, promise.wakeAt);
    }
    for (const auto& [stage, system] : systems_) wake = std::min(wake, system->NextWake(*this));
    wake = std::min(wake, audio_->NextChange());
    return std::max(wake, now);
}

void World::RunStarts() {
    // What waits (a component of an inactive object, a disabled one) can start only after the
    // tree changed: made, activated, enabled.
    if (startsVersion_ == treeVersion_) return;
    // Saved before the Starts run: any change they make leaves the versions different, and the
    // next frame looks again.
    startsVersion_ = treeVersion_;
    bool started = false;
    // Components created during a Start get theirs in the same pass (they are appended).
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i].get();
        if (!c || c->started_ || c->destroyed_) continue;
        if (!c->isActiveAndEnabled()) continue;  // kept: starts when it first runs
        c->started_ = true;
        started = true;
        c->Start();
    }
    std::erase_if(pendingStart_, [](const Ref<Component>& r) {
        Component* c = r.get();
        return !c || c->started_ || c->destroyed_;
    });
    if (started) TreeChanged();  // they get their Update from now on
}

void World::RunUpdates() {
    // Objects whose destruction is due at the end of this frame still get their Update. The
    // list, in tree order, is made again only when the tree changed.
    if (updatesVersion_ != treeVersion_) {
        updates_.clear();
        std::vector<GameObject*> stack;
        for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            if (!o->activeSelf_) continue;  // an inactive object hides its subtree
            // Components still waiting for their Start are left out; RunStarts changes the version
            // after starting any, which brings them in.
            for (auto& c : o->components_)
                if (c->enabled_ && c->started_ && !c->destroyed_) updates_.push_back(c->ref());
            for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
        }
        updatesVersion_ = treeVersion_;
    }
    // An Update may change the tree (destroy, deactivate, disable what comes later): from
    // then on each one is asked again. Until then every one listed is active and enabled.
    const uint64_t listed = treeVersion_;
    // The list is rebuilt only above, so a component made by an Update waits for a later frame.
    // Entries are Refs, so one that died reads empty.
    for (size_t i = 0; i < updates_.size(); ++i)
        if (Component* c = updates_[i].get())
            if (treeVersion_ == listed || c->isActiveAndEnabled()) c->Update();
}

// The name is checked now, so a misspelt one is reported where the call is made. A negative delay
// counts as 0, and such a call made in an Update still runs in the same frame, as RunCalls comes
// later.
void World::ScheduleCall(Component& owner, std::string_view method, float delay) {
    if (!owner.type().FindMethod(method)) {
        LogWarning("Invoke: " + owner.type().name + " has no method '" + std::string(method) + "'");
        return;
    }
    calls_.push_back({owner.ref(), &owner, std::string(method), time_ + std::max(0.0f, delay), callSeq_++});
}

// An empty method name matches all calls of the owner.
void World::CancelCalls(const Component& owner, std::string_view method) {
    std::erase_if(calls_,
                  [&](const Call& c) { return c.ownerKey == &owner && (method.empty() || c.method == method); });
}

// The Ref is tested as well as the address, because a new component may be given the address of a
// dead one.
bool World::HasCall(const Component& owner, std::string_view method) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return c.ownerKey == &owner && (method.empty() || c.method == method) && c.owner;
    });
}

void World::RunCalls() {
    // Due calls run in the order they fall due (ties: the order they were made). A call made
    // by a running call waits for a later frame, even with a delay of 0.
    std::vector<Call> due;
    // The tolerance absorbs rounding in the summed clock: a call due at 1.0 runs at 0.9999999995.
    // The erase below must use the same test, or a call could run twice or be lost.
    for (auto& c : calls_)
        if (c.due <= time_ + 1e-9) due.push_back(c);
    if (due.empty()) return;
    std::erase_if(calls_, [&](const Call& c) { return c.due <= time_ + 1e-9; });
    // std::sort does not keep the order of equal elements, so seq has to settle ties.
    std::sort(due.begin(), due.end(),
              [](const Call& a, const Call& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
    for (auto& c : due) {
        Component* owner = c.owner.get();
        if (!owner || owner->destroyed_) continue;
        if (const MethodInfo* m = owner->type().FindMethod(c.method)) {
            MessageArg arg;
            // A scheduled call carries no value. A method that takes an object gets what an empty
            // value converts to; methods with other argument kinds are not called.
            if (m->arg != ArgKind::None) ConvertArg(std::monostate{}, m->arg, arg);
            if (m->arg == ArgKind::None || m->arg == ArgKind::Object) m->call(*owner, arg);
        }
    }
}

// The routine runs up to its first suspension before this returns, so the handle may already
// report it done. An empty handle comes back when nothing was started.
RoutineHandle World::StartRoutine(Component& owner, std::string_view name, Routine routine) {
    if (!routine) return {};
    if (!owner.gameObject().activeInHierarchy() || owner.destroyed_) {
        LogWarning("StartRoutine '" + std::string(name) + "': object '" + owner.gameObject().path() +
                   "' is inactive; the routine does not start");
        return {};
    }
    auto entry = std::make_unique<RoutineEntry>();
    entry->handle = routine.release();
    entry->handle.promise().world = this;
    entry->owner = owner.ref();
    entry->ownerKey = &owner;
    entry->name = std::string(name);
    entry->state = std::make_shared<RoutineState>();
    RoutineHandle handle(entry->state);
    // The entry lives on the heap, so this pointer holds even if the first step starts more
    // routines and routines_ reallocates.
    RoutineEntry* raw = entry.get();
    routines_.push_back(std::move(entry));
    Resume(*raw);  // the first step runs at once
    return handle;
}

// The old wait is cleared first, so that the body can set a new one when it suspends; if it sets
// none, the next RunRoutines resumes it. A routine that finished, or was stopped during its own
// step, is destroyed here, once it is off the call stack.
void World::Resume(RoutineEntry& e) {
    e.running = true;
    e.handle.promise().ready = nullptr;
    e.handle.promise().wakeAt = -1;
    e.handle.resume();
    e.running = false;
    if (e.handle.done()) e.stopped = true;
    if (e.stopped) {
        e.state->done = true;
        e.handle.destroy();
        e.handle = {};
    }
}

// An empty name stops all of the owner's routines. Entries are only emptied, not erased, because
// this may be called from a routine while RunRoutines is walking the list.
void World::StopRoutines(const Component& owner, std::string_view name) {
    for (auto& e : routines_) {
        if (e->ownerKey != &owner || e->stopped || !e->handle) continue;
        if (!name.empty() && e->name != name) continue;
        e->stopped = true;
        e->state->done = true;
        if (!e->running) {  // a routine that stops itself is destroyed once it suspends
            e->handle.destroy();
            e->handle = {};
        }
    }
}

size_t World::routineCount() const {
    return std::count_if(routines_.begin(), routines_.end(), [](auto& e) { return e->handle && !e->stopped; });
}

void World::RunRoutines() {
    // Fixed up front: a routine started during this pass has already run its first step and must
    // not be resumed again in it.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n && i < routines_.size(); ++i) {
        RoutineEntry* e = routines_[i].get();
        if (!e->handle || e->stopped) continue;
        // The owner died without the routine being stopped, so its frame is destroyed without
        // running any more of its code.
        if (!e->owner) {
            e->stopped = true;
            e->state->done = true;
            e->handle.destroy();
            e->handle = {};
            continue;
        }
        auto& ready = e->handle.promise().ready;
        if (ready && !ready()) continue;
        Resume(*e);
    }
    std::erase_if(routines_, [](auto& e) { return !e->handle; });
}

// Due entries are copied out first, so a Destroy asked for by an OnDestroy waits for the next
// frame. If a parent and its child are both due and the parent comes first, the child dies with it
// and its own entry reads empty.
void World::RunDestruction() {
    // One pass, last in the frame: an object that destroys itself in its own handler is safe.
    std::vector<PendingDestroy> due;
    for (auto& p : pendingDestroy_)
        if (p.due <= time_ + 1e-9) due.push_back(p);
    std::erase_if(pendingDestroy_, [&](const PendingDestroy& p) { return p.due <= time_ + 1e-9; });
    for (auto& p : due) {
        if (GameObject* o = p.object.get()) {
            DestroyNow(*o);
        } else if (Component* c = p.component.get()) {
            GameObject& owner = c->gameObject();
            ComponentGone(*c);
            // Searched for only after ComponentGone, since its handlers may have changed the list.
            // This erase is what frees the component.
            std::erase_if(owner.components_, [c](auto& u) { return u.get() == c; });
        }
    }
}

}  // namespace zentik
