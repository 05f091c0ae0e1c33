// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// GameObject: a named node of the scene tree with a transform and components.
//
// Ownership: the World owns the root objects, every object owns its children and its
// components. Other code keeps Ref<> handles, which read as empty after destruction.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Ref.hpp"

namespace zentik {

class World;
struct TypeInfo;

// The argument of a message, scheduled call or scene binding.
using MessageArg = std::variant<std::monostate, int, float, std::string, GameObject*>;

// Position, rotation and scale relative to the parent; world values are derived on demand.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    Vec3 localPosition{0, 0, 0};
    Quat localRotation{1, 0, 0, 0};
    Vec3 localScale{1, 1, 1};

    Mat4 localMatrix() const;
    Mat4 localToWorld() const;
    Mat4 worldToLocal() const { return glm::inverse(localToWorld()); }

    Vec3 position() const;
    void SetPosition(const Vec3& world);
    Quat rotation() const;
    void SetRotation(const Quat& world);
    Vec3 localEulerAngles() const { return EulerFromQuat(localRotation); }
    void SetLocalEulerAngles(const Vec3& degrees) { localRotation = QuatFromEuler(degrees); }
    Vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
    Vec3 lossyScale() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;

    GameObject& gameObject() const { return owner_; }

private:
    GameObject& owner_;
};

class GameObject {
public:
    GameObject(World& world, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag;
    Transform transform{*this};

    World& world() const { return *world_; }
    Ref<GameObject> ref() const { return {const_cast<GameObject*>(this), life_}; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    // Runs OnEnable/OnDisable on the components whose state changes; deactivation stops
    // the routines of the whole subtree.
    void SetActive(bool active);

    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    // Moves this object under `newParent` (nullptr: a root). By default the world placement
    // is kept; otherwise the local values are kept.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    // A descendant by name, or by a path of names joined by "/".
    GameObject* FindChild(std::string_view nameOrPath) const;
    // The names from the root of the scene to this object, joined by "/".
    std::string path() const;
    GameObject* root();

    template <class T>
    T* AddComponent();
    Component* AddComponent(const TypeInfo& type);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Runs the named method on every component of this object that has it (children do not
    // receive it). Returns whether any component had the method; an unknown name is ignored.
    bool SendMessage(std::string_view method, const MessageArg& arg = {});

    // Destruction has been requested and is due (it happens at the end of the frame).
    bool destroying() const { return destroying_; }
    const std::shared_ptr<const nlohmann::json>& source() const { return source_; }
    const std::string& sourceFile() const { return sourceFile_; }

private:
    friend class World;
    friend class Component;
    friend class SceneBuilder;
    void AttachComponent(std::unique_ptr<Component> c);
    void ApplyActiveChange(bool wasActive);
    void WakeUp();  // Awake and OnEnable where due, for this subtree

    World* world_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    LifeToken life_;
    bool activeSelf_ = true;
    bool live_ = false;  // part of the world: hooks run (false while a loader builds it)
    bool destroying_ = false;
    bool keep_ = false;  // kept across scene loads (roots only)
    int scene_ = 0;      // the load that created it
    // The scene-file node this object was built from, so that it can be copied.
    std::shared_ptr<const nlohmann::json> source_;
    std::string sourceFile_;
};

template <class T>
T* GameObject::AddComponent() {
    auto owned = std::make_unique<T>();
    T* raw = owned.get();
    AttachComponent(std::move(owned));
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (!c->destroyed_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (!c->destroyed_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : children_)
        if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (auto& child : children_)
        for (T* t : child->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

}  // namespace zentik
