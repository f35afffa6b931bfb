/*
 * Implements the scene tree: activation, parenting, transforms and the attaching of components. An
 * object is listed either among its parent's children or among the world's roots, and the code
 * that moves it updates both the list and the parent pointer. World placement is not cached but
 * computed by walking up the parents. Changes to the active flag or the parent pass through
 * ActivationChanged, which compares the effective state before and after.
 */
#include "platform/Object.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/Component.h"
#include "platform/Guard.h"
#include "platform/World.h"

namespace lg {

GameObject::GameObject(World& world, ObjectId id, std::string name)
    : name(std::move(name)), world(world), id(id) {}
GameObject::~GameObject() = default;

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent)
        if (!o->activeSelf) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf) return;
    // The effective state has to be read before the flag changes. Under an inactive parent it is
    // false both times, so nothing is woken or disabled.
    bool was = ActiveInHierarchy();
    activeSelf = active;
    ActivationChanged(was);
}

void GameObject::ActivationChanged(bool wasActive) {
    bool now = ActiveInHierarchy();
    if (now == wasActive) return;
    if (now)
        world.WakeTree(this, true);
    else {
        // Everything below goes quiet; components of inactive objects get no frames.
        std::vector<GameObject*> stack{this};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            // A descendant with its own flag off was already inactive, and so was everything below
            // it, so the whole branch is skipped and gets no second OnDisable.
            if (o != this && !o->activeSelf) continue;
            for (auto& c : o->components)
                if (c->awake && c->enabled && !c->removed) c->OnDisable();
            for (GameObject* child : o->children) stack.push_back(child);
        }
    }
}

void GameObject::SetParent(GameObject* newParent, bool keepWorld) {
    if (newParent == parent || newParent == this) return;
    for (GameObject* p = newParent; p; p = p->parent)
        if (p == this) return;  // never under one's own child
    // World placement and active state are read while the old parent is still linked; afterwards
    // they would describe the new place.
    glm::vec3 worldPos = Position();
    glm::quat worldRot = Rotation();
    glm::vec3 worldScale = LossyScale();
    bool was = ActiveInHierarchy();
    auto& oldList = parent ? parent->children : world.roots;
    oldList.erase(std::remove(oldList.begin(), oldList.end(), this), oldList.end());
    parent = newParent;
    (parent ? parent->children : world.roots).push_back(this);
    // Without keepWorld the local values stay as they are, so the object jumps to the same offset
    // under its new parent.
    if (keepWorld) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.0f);
        // A world scale of 2 under a parent scale of 4 becomes a local 0.5. On an axis where the
        // parent's scale is 0, the world scale is stored as it is to avoid dividing by zero.
        localScale = glm::vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                               parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                               parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z);
    }
    // Moving between active and inactive parents wakes or quiets the object although its own flag
    // did not change.
    ActivationChanged(was);
}

int GameObject::SiblingIndex() const {
    const auto& list = parent ? parent->children : world.roots;
    auto it = std::find(list.begin(), list.end(), this);
    return static_cast<int>(it - list.begin());
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = parent ? parent->children : world.roots;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // The index counts positions after the object has been taken out. Moving A to 1 in A, B, C
    // first leaves B, C and then gives B, A, C.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void GameObject::SetAsLastSibling() {
    // Any index past the end is clamped to the end.
    SetSiblingIndex(1 << 30);
}

GameObject* GameObject::FindChild(std::string_view childName) const {
    for (GameObject* c : children)
        if (!c->destroyed && c->name == childName) return c;
    return nullptr;
}

GameObject* GameObject::FindDescendant(std::string_view childName) const {
    for (GameObject* c : children) {
        if (!c->destroyed && c->name == childName) return c;
        if (GameObject* d = c->FindDescendant(childName)) return d;
    }
    return nullptr;
}

std::string GameObject::Path() const {
    return parent ? parent->Path() + "/" + name : name;
}

glm::mat4 GameObject::LocalToWorld() const {
    // Read from right to left: a point is scaled, then rotated, then moved.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                      glm::scale(glm::mat4(1.0f), localScale);
    return parent ? parent->LocalToWorld() * local : local;
}

glm::vec3 GameObject::Position() const {
    // The object's own rotation and scale do not move its origin, so only the parent's matrix is
    // needed.
    return parent ? glm::vec3(parent->LocalToWorld() * glm::vec4(localPosition, 1.0f)) : localPosition;
}

void GameObject::SetPosition(const glm::vec3& worldPosition) {
    if (!parent) {
        localPosition = worldPosition;
        return;
    }
    glm::mat4 inverse = glm::inverse(parent->LocalToWorld());
    localPosition = glm::vec3(inverse * glm::vec4(worldPosition, 1.0f));
}

glm::quat GameObject::Rotation() const {
    return parent ? parent->Rotation() * localRotation : localRotation;
}

void GameObject::SetRotation(const glm::quat& worldRotation) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    localRotation = parent ? glm::inverse(parent->Rotation()) * worldRotation : worldRotation;
}

float GameObject::AngleZ() const {
    return glm::degrees(glm::roll(Rotation()));
}

glm::vec3 GameObject::LossyScale() const {
    // Multiplies axis by axis and ignores rotations between the levels.
    return parent ? parent->LossyScale() * localScale : localScale;
}

glm::vec3 GameObject::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 GameObject::InverseTransformPoint(const glm::vec3& worldPoint) const {
    glm::mat4 m = LocalToWorld();
    // A flat object (scale 0 on an axis) has no inverse; nothing can hit it.
    if (std::abs(glm::determinant(m)) < 1e-12f) return glm::vec3(1e30f);
    return glm::vec3(glm::inverse(m) * glm::vec4(worldPoint, 1.0f));
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    // The owner must be set before Awake runs, since components reach their object through it.
    component->gameObject = this;
    Component* raw = component.get();
    components.push_back(std::move(component));
    // While the world holds waking, or the object is inactive, the component is only stored and
    // stays un-awake.
    if (world.wakeHold == 0 && ActiveInHierarchy()) {
        raw->awake = true;
        Guarded("Awake", name, [&] { raw->Awake(); });
        // Checked after Awake, which may itself have disabled or removed the component.
        if (raw->enabled && !raw->removed) world.EnableComponent(raw);
    }
}

bool GameObject::IsRemoved(const Component* c) const {
    return c->removed;
}

void GameObject::KeepAcrossLoads() {
    // Only roots are kept; a child is kept by moving it to the root.
    if (parent) SetParent(nullptr, true);
    keepAcrossLoads = true;
}

bool GameObject::KeptAcrossLoads() const {
    for (const GameObject* o = this; o; o = o->parent)
        if (o->keepAcrossLoads) return true;
    return false;
}

bool GameObject::AmbientMotion() const {
    for (const GameObject* o = this; o; o = o->parent)
        if (o->ambientMotion) return true;
    return false;
}

}  // namespace lg
