// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The World: every live object, the game clock and the frame loop.
//
// One frame, in this order (both drivers run exactly this; tests pin it down):
//   1. input events → pointer handlers and tap bindings
//   2. Start of components created since the last frame
//   3. Update of every active, enabled component
//   4. due scheduled calls (by name, per component), in the order they fall due
//   5. timed routines resumed whose wait is over
//   6. tweens advanced: start actions, property writes, completion actions
//   7. late systems: animation controllers, particles
//   8. physics: fixed steps, then contact and trigger notifications
//   9. deferred destruction (objects whose destruction is due)
//  10. a requested scene load is carried out, then "scene loaded" listeners run
//  11. audio: delayed plays start, the device follows the model
//  12. end-of-frame systems: trails sample where their objects ended up
// Drawing is not part of the step: the windowed driver draws the frame the step left behind
// (platform/sdl/Windowed.cpp, Window::Frame), and a headless run draws only when its script
// asks for a screenshot.
// The clock advances by dt at the very beginning of the frame, so everything in a frame sees
// the same time.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/FrameSystem.hpp"
#include "platform/core/GameObject.hpp"

namespace zentik {

// The services the world owns are declared only: a unit that uses one includes its header, so
// that a change to one of them rebuilds only its users.
class TweenEngine;
class EventBus;
class Random;
class Routine;
class RoutineHandle;
class SceneManager;
class Tasks;
class Localization;
class Preferences;
class Resources;
class Input;
class AudioSystem;
class Camera;
class SystemServices;

// A rectangle of the screen in pixels: its bottom-left corner and its size.
struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
};

struct Screen {
    int width = 1920;
    int height = 1080;
    // The part of the screen clear of notches and cut-outs; none: the whole screen.
    std::optional<ScreenRect> safe = std::nullopt;
    // Pixels per inch of the display, where it is known (the display says so, or --dpi or the
    // "dpi" setting); 0: not known, and nothing is sized by it.
    float dpi = 0;
    float aspect() const { return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f; }
    // Screen pixels in a millimetre: from the density where it is known, else as if the
    // screen's short side were 12 cm (a tablet), which keeps distances a share of the screen.
    float pixelsPerMillimetre() const {
        if (dpi > 0) return dpi / 25.4f;
        const int shortSide = width < height ? width : height;
        return shortSide > 0 ? static_cast<float>(shortSide) / 120.0f : 1.0f;
    }
    // The smallest side a child's target may have on this screen, in pixels: 12 mm on a phone
    // (a short side of 70 mm or less), 20 mm on a tablet (120 mm or more), in proportion in
    // between; 0 where the density is not known (the scenes' own sizes stand).
    float minTargetPixels() const {
        if (dpi <= 0) return 0;
        const float perMm = dpi / 25.4f;
        const float shortMm = static_cast<float>(width < height ? width : height) / perMm;
        const float t = shortMm <= 70 ? 0.0f : shortMm >= 120 ? 1.0f : (shortMm - 70) / 50;
        return (12 + 8 * t) * perMm;
    }
    ScreenRect safeArea() const {
        return safe ? *safe : ScreenRect{0, 0, static_cast<float>(width), static_cast<float>(height)};
    }
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world that static helpers (Tween::, singletons) use. The newest world is current.
    static World* current() { return current_; }
    void MakeCurrent() { current_ = this; }

    // --- objects ---
    // A new live, active object (a root unless a parent is given).
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Adopts objects that a loader built (not yet live) as roots of the current scene and
    // wakes them: Awake, then OnEnable, for every active component.
    void AdoptRoots(std::vector<std::unique_ptr<GameObject>> roots, bool asScene);
    void AdoptChild(std::unique_ptr<GameObject> child, GameObject& parent);
    // Destruction is a request, carried out at the end of the frame (or after `delay`).
    void Destroy(GameObject& object, float delay = 0);
    void Destroy(Component& component);
    void KeepAcrossLoads(GameObject& root);
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

    // Lookup among live, active objects (inactive ones with includeInactive).
    GameObject* Find(std::string_view nameOrPath, bool includeInactive = false) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    void ForEachObject(const std::function<void(GameObject&)>& f) const;

    // --- time ---
    double time() const { return time_; }
    float deltaTime() const { return dt_; }
    long frameCount() const { return frame_; }
    // Runs one frame of `dt` seconds.
    void Step(float dt);
    // Seen at the end of a frame, the earliest game time at which a step can do anything
    // that outside input does not start: time() or earlier means the next frame (a start is
    // waiting, a tween, an animation or particles run, a routine checks a condition, a scene
    // load is on its way); a later time is the next due timer (a scheduled call, a routine's
    // wait, a delayed destruction, a sound that starts or ends); infinity means only input
    // can. Component Updates are not seen: a driver that sleeps on this must also see that
    // nothing moved for a few frames. The windowed driver sleeps on it, the headless never.
    double NextWake() const;

    // --- scheduled calls ---
    void ScheduleCall(Component& owner, std::string_view method, float delay);
    void CancelCalls(const Component& owner, std::string_view method = {});
    bool HasCall(const Component& owner, std::string_view method) const;

    // --- routines ---
    RoutineHandle StartRoutine(Component& owner, std::string_view name, Routine routine);
    void StopRoutines(const Component& owner, std::string_view name = {});
    size_t routineCount() const;

    // --- services ---
    TweenEngine& tweens() { return *tweens_; }
    EventBus& events() { return *events_; }
    Random& random() { return *random_; }
    Screen& screen() { return screen_; }
    SceneManager& scenes() { return *scenes_; }
    // The task service at the world's making (Tasks.hpp); the step pumps it before stage 10.
    Tasks& tasks() { return *tasks_; }
    Localization& localization() { return *localization_; }
    Preferences& preferences() { return *preferences_; }
    Resources& resources() { return *resources_; }
    Input& input() { return *input_; }
    AudioSystem& audio() { return *audio_; }
    SystemServices& system() { return *system_; }
    // The camera tagged "MainCamera", else the first camera; nullptr when there is none. Found
    // again only after the tree changed (see treeVersion); a tag is read from the scene, so a
    // tag written on a live object counts from the tree's next change.
    Camera* mainCamera() const;

    // Changes whenever anything that decides which components run, start or draw may have
    // changed: an object or component made, destroyed or about to be, activated or
    // deactivated, moved to another parent, a component enabled, disabled or started. Values
    // are unique across worlds, so a cache keyed by one never mistakes another world's tree
    // for its own.
    uint64_t treeVersion() const { return treeVersion_; }
    void TreeChanged() { treeVersion_ = NextTreeVersion(); }

    void AddSystem(Stage stage, FrameSystem* system);
    void RemoveSystem(FrameSystem* system);

    // Scene bookkeeping for the scene manager: destroys the current scene's objects at once
    // (all but those kept across loads).
    void DestroySceneObjects();

private:
    friend class GameObject;
    friend class Component;
    void RunStarts();
    void RunUpdates();
    void RunCalls();
    void RunRoutines();
    void RunDestruction();
    void DestroyNow(GameObject& o);
    void ComponentGone(Component& c);
    void NoteNewComponent(Component& c) {
        pendingStart_.push_back(c.ref());
        TreeChanged();
    }
    static void TraceCreate(const GameObject& o);
    static uint64_t NextTreeVersion();

    static inline World* current_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> roots_;
    double time_ = 0;
    float dt_ = 0;
    long frame_ = 0;
    int sceneGeneration_ = 1;
    uint64_t treeVersion_ = NextTreeVersion();
    // Caches kept until the tree changes: the main camera, the components that get an Update,
    // and the version at which every waiting Start was last looked at.
    mutable uint64_t cameraVersion_ = 0;
    mutable Camera* camera_ = nullptr;
    uint64_t updatesVersion_ = 0;
    std::vector<Ref<Component>> updates_;
    uint64_t startsVersion_ = 0;
    mutable uint64_t startableVersion_ = 0;
    mutable bool startable_ = false;

    std::vector<Ref<Component>> pendingStart_;
    struct PendingDestroy {
        Ref<GameObject> object;
        Ref<Component> component;
        double due;
    };
    std::vector<PendingDestroy> pendingDestroy_;

    struct Call {
        Ref<Component> owner;
        const Component* ownerKey;
        std::string method;
        double due;
        uint64_t seq;
    };
    std::vector<Call> calls_;
    uint64_t callSeq_ = 0;

    struct RoutineEntry;  // in World.cpp
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    void Resume(RoutineEntry& e);

    std::vector<std::pair<Stage, FrameSystem*>> systems_;

    std::unique_ptr<TweenEngine> tweens_;
    std::unique_ptr<EventBus> events_;
    std::unique_ptr<Random> random_;
    Screen screen_;
    std::shared_ptr<Tasks> tasks_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<Localization> localization_;
    std::unique_ptr<Preferences> preferences_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<SystemServices> system_;
};

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    for (auto& r : roots_)
        if (auto* t = r->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (auto& r : roots_)
        for (T* t : r->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

// The current world (there is one in the game; tests make their own).
inline World& world() { return *World::current(); }

// The singleton rule: `instance` registers `self` unless a live one (not being destroyed) is
// registered; otherwise `self`'s object is destroyed at once and false is returned.
template <class T>
bool RegisterSingleton(Ref<T>& instance, T& self) {
    T* registered = instance.get();
    if (registered && registered != &self && !registered->gameObject().destroying()) {
        self.world().Destroy(self.gameObject());
        return false;
    }
    instance = self.template refAs<T>();
    return true;
}

}  // namespace zentik
