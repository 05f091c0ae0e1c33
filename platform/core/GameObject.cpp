// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/core/GameObject.hpp"

#include <algorithm>

#include "platform/core/Log.hpp"
#include "platform/core/Registry.hpp"
#include "platform/core/Trace.hpp"
#include "platform/core/World.hpp"

namespace zentik {

// --- Transform ---

Mat4 Transform::localMatrix() const {
    // The product is translation * rotation * scale, so a point is scaled first, then rotated,
    // then moved.
    Mat4 m = glm::translate(Mat4(1.0f), localPosition);
    m *= glm::mat4_cast(localRotation);
    m = glm::scale(m, localScale);
    return m;
}

Mat4 Transform::localToWorld() const {
    Mat4 m = localMatrix();
    // Each ancestor is multiplied on the left, which applies the root's matrix last.
    for (const GameObject* p = owner_.parent(); p; p = p->parent()) m = p->transform.localMatrix() * m;
    return m;
}

Vec3 Transform::position() const { return Vec3(localToWorld()[3]); }

void Transform::SetPosition(const Vec3& world) {
    const GameObject* p = owner_.parent();
    localPosition = p ? Vec3(p->transform.worldToLocal() * glm::vec4(world, 1.0f)) : world;
}

// Combines the rotations alone instead of taking them out of the world matrix, where scale is
// mixed in.
Quat Transform::rotation() const {
    Quat q = localRotation;
    for (const GameObject* p = owner_.parent(); p; p = p->parent()) q = p->transform.localRotation * q;
    return q;
}

void Transform::SetRotation(const Quat& world) {
    const GameObject* p = owner_.parent();
    // Solves parent * local = world for the local rotation.
    localRotation = p ? glm::inverse(p->transform.rotation()) * world : world;
}

// Multiplies the scales axis by axis and ignores rotation: 2 on the parent and 3 here give 6.
// Under a rotated parent with uneven scale this is only an approximation.
Vec3 Transform::lossyScale() const {
    Vec3 s = localScale;
    for (const GameObject* p = owner_.parent(); p; p = p->parent()) s *= p->transform.localScale;
    return s;
}

Vec3 Transform::TransformPoint(const Vec3& local) const { return Vec3(localToWorld() * glm::vec4(local, 1.0f)); }

Vec3 Transform::InverseTransformPoint(const Vec3& world) const { return Vec3(worldToLocal() * glm::vec4(world, 1.0f)); }

// --- GameObject ---

GameObject::GameObject(World& world, std::string n)
    : name(std::move(n)), world_(&world), life_(std::make_shared<const bool>(true)) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Must be read before the flag changes, since ApplyActiveChange compares the old state with
    // the new one. Below an inactive parent both are false and no hook runs.
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    if (live_) world_->TreeChanged();
    if (live_ && Trace::enabled()) Trace::Emit("active", {{"object", path()}, {"value", active}});
    if (live_) ApplyActiveChange(was);
}

void GameObject::ApplyActiveChange(bool wasActive) {
    const bool now = activeInHierarchy();
    if (wasActive == now) return;
    if (now) {
        WakeUp();
        return;
    }
    // Deactivation: OnDisable for every component that was enabled, and the routines of the
    // subtree stop (scheduled calls do not).
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        for (auto& c : o->components_) {
            world_->StopRoutines(*c);
            if (c->enableCalled_) {
                // Cleared before the hook, so that a SetEnabled(false) inside OnDisable does not
                // run it a second time.
                c->enableCalled_ = false;
                c->OnDisable();
            }
        }
        // A child that is switched off itself was already inactive, so its subtree has nothing to
        // stop.
        for (auto& ch : o->children_)
            if (ch->activeSelf_) stack.push_back(ch.get());
    }
}

void GameObject::WakeUp() {
    if (!live_ || !activeInHierarchy()) return;
    // Awake for every component of the subtree first, then OnEnable: a component may look up
    // another one in its OnEnable and find it awake.
    std::vector<GameObject*> order;
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        order.push_back(o);
        // Pushed in reverse because the stack takes the last one first: children A and B are
        // visited as A, the subtree of A, then B.
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
            if ((*it)->activeSelf_) stack.push_back(it->get());
    }
    for (GameObject* o : order) {
        // Goes by index because a hook may add components and so reallocate the list.
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            // enabled_ is not tested here: a disabled component in an active object still gets its
            // Awake.
            if (!c->awoken_ && !c->destroyed_) {
                c->awoken_ = true;
                c->Awake();
            }
        }
    }
    for (GameObject* o : order) {
        if (!o->activeInHierarchy()) continue;  // an Awake may have deactivated it
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->enabled_ && !c->enableCalled_ && !c->destroyed_) {
                c->enableCalled_ = true;
                c->OnEnable();
            }
        }
    }
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // The walk starts at newParent itself, so making an object its own parent is refused as well.
    // A cycle would make every walk up the parents endless.
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) {
            LogError("SetParent: '" + name + "' cannot become a child of its own descendant");
            return;
        }
    // The activity and the world placement depend on the old chain of parents, so they are read
    // before the move.
    const bool wasActive = activeInHierarchy();
    const Vec3 worldPos = transform.position();
    const Quat worldRot = transform.rotation();
    const Vec3 worldScale = transform.lossyScale();

    std::unique_ptr<GameObject> self;
    auto& fromList = parent_ ? parent_->children_ : world_->roots_;
    auto it = std::find_if(fromList.begin(), fromList.end(), [this](auto& p) { return p.get() == this; });
    if (it == fromList.end()) return;
    // Ownership is taken out first, so the erase removes an empty pointer and does not destroy
    // this object.
    self = std::move(*it);
    fromList.erase(it);
    parent_ = newParent;
    if (live_) world_->TreeChanged();
    if (newParent) {
        newParent->children_.push_back(std::move(self));
    } else {
        // keep_ counts for roots only; a flag left from before this object became a child must not
        // take effect again.
        keep_ = false;
        world_->roots_.push_back(std::move(self));
    }
    if (worldPositionStays) {
        transform.SetPosition(worldPos);
        transform.SetRotation(worldRot);
        // Divides out the new parent's scale: a world scale of 6 under a parent of 2 becomes 3. On
        // an axis where the parent is 0, the world scale is used as it is, to avoid the division.
        const Vec3 ps = newParent ? newParent->transform.lossyScale() : Vec3(1);
        transform.localScale = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                                ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                                ps.z != 0 ? worldScale.z / ps.z : worldScale.z};
    }
    // Runs hooks only if the move changed the activity, for example from an active parent to an
    // inactive one.
    if (live_) ApplyActiveChange(wasActive);
}

GameObject* GameObject::FindChild(std::string_view nameOrPath) const {
    const auto slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        GameObject* first = nullptr;
        const auto head = nameOrPath.substr(0, slash);
        // Siblings may share a name, so each match is tried until one contains the rest of the
        // path. The head must be a direct child, but the last name is found at any depth:
        // "Panel/Button" also finds a Button further down in Panel.
        for (auto& ch : children_)
            if (ch->name == head && !ch->destroying_) {
                first = ch.get();
                if (auto* found = first->FindChild(nameOrPath.substr(slash + 1))) return found;
            }
        return nullptr;
    }
    // Direct children come before deeper ones, so a near match wins over one inside an earlier
    // sibling.
    for (auto& ch : children_)
        if (ch->name == nameOrPath && !ch->destroying_) return ch.get();
    for (auto& ch : children_)
        if (auto* found = ch->FindChild(nameOrPath)) return found;
    return nullptr;
}

std::string GameObject::path() const {
    std::string p = name;
    for (const GameObject* o = parent_; o; o = o->parent_) p = o->name + "/" + p;
    return p;
}

GameObject* GameObject::root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
    c->object_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    // On an object that is not live yet the component is only stored; WakeUp runs its hooks later.
    if (!live_) return;
    world_->NoteNewComponent(*raw);
    if (activeInHierarchy()) {
        raw->awoken_ = true;
        raw->Awake();
        // Tested again because Awake may have disabled or destroyed the component, or deactivated
        // the object.
        if (raw->enabled_ && !raw->destroyed_ && activeInHierarchy()) {
            raw->enableCalled_ = true;
            raw->OnEnable();
        }
    }
}

// Returns null, after logging, for a type that has no factory.
Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.factory) {
        LogError("AddComponent: type '" + type.name + "' cannot be created");
        return nullptr;
    }
    auto c = type.factory();
    Component* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
}

bool GameObject::SendMessage(std::string_view method, const MessageArg& arg) {
    bool any = false;
    if (Trace::enabled())
        for (auto& c : components_)
            if (!c->destroyed_ && c->type().FindMethod(method)) {
                Trace::Emit("message", {{"object", path()}, {"name", std::string(method)}});
                break;
            }
    // Index loop: a handler may add components to this object.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        const MethodInfo* m = c->type().FindMethod(method);
        if (!m) continue;
        MessageArg converted;
        // Converted for each component, since the same method name may take another argument type
        // there. A component whose argument does not fit is skipped and does not count towards the
        // result.
        if (!ConvertArg(arg, m->arg, converted)) {
            LogWarning("SendMessage '" + std::string(method) + "' to '" + path() + "': argument does not fit");
            continue;
        }
        any = true;
        // Taken before the call: the handle is a local, so it can still be tested when this object
        // is gone.
        Ref<GameObject> self = ref();
        m->call(*c, converted);
        if (!self) break;  // the handler destroyed this object
    }
    return any;
}

}  // namespace zentik
