#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace lg {

class Component;
class World;
using ObjectId = uint64_t;

// A thing in a scene: a name, a place in the hierarchy, a transform and the components that give it
// behaviour. Objects are made by World::Create and destroyed by World::Destroy (at the end of the frame).
class GameObject {
  public:
    std::string name;

    // Transform, relative to the parent (world values follow the parent chain).
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    GameObject(World& world, ObjectId id, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // The object's unique id for this run; tweens and routines hold it rather than a pointer.
    ObjectId Id() const { return id; }
    // The world the object lives in.
    World& GetWorld() const { return world; }

    // The object's own active flag.
    bool ActiveSelf() const { return activeSelf; }
    // True when the object and all its ancestors are active.
    bool ActiveInHierarchy() const;
    // Shows or hides the object and its children; components wake on first activation.
    void SetActive(bool active);

    // The parent, or null for a root object.
    GameObject* Parent() const { return parent; }
    // Moves the object under another parent (null: to the root); keepWorld keeps its world placement.
    void SetParent(GameObject* newParent, bool keepWorld = true);
    // Children in draw order (later children draw on top of earlier ones).
    const std::vector<GameObject*>& Children() const { return children; }
    // The object's position among its siblings.
    int SiblingIndex() const;
    // Moves the object to a position among its siblings (clamped to the valid range).
    void SetSiblingIndex(int index);
    // Makes the object its parent's last child, drawn above its siblings.
    void SetAsLastSibling();
    // The first direct child of that name, active or not.
    GameObject* FindChild(std::string_view childName) const;
    // The first descendant of that name, active or not, searched depth first.
    GameObject* FindDescendant(std::string_view childName) const;
    // Names from the root to this object, joined by "/".
    std::string Path() const;

    // World position.
    glm::vec3 Position() const;
    // Places the object at a world position.
    void SetPosition(const glm::vec3& worldPosition);
    // World rotation.
    glm::quat Rotation() const;
    // Sets the world rotation.
    void SetRotation(const glm::quat& worldRotation);
    // The world rotation about the viewer axis, in degrees.
    float AngleZ() const;
    // Product of the scales along the parent chain.
    glm::vec3 LossyScale() const;
    // Matrix from this object's local space to world space.
    glm::mat4 LocalToWorld() const;
    // Local point to world point.
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    // World point to local point.
    glm::vec3 InverseTransformPoint(const glm::vec3& worldPoint) const;

    // Adds a component; it wakes at once on a live active object, or when its scene or template is done.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    // The first component of that kind on this object, or null.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsRemoved(c.get())) return t;
        return nullptr;
    }
    // Every component of that kind on this object.
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsRemoved(c.get())) found.push_back(t);
        return found;
    }
    // The first component of that kind on this object or its descendants, depth first.
    template <class T>
    T* GetComponentInChildren() const {
        if (T* t = GetComponent<T>()) return t;
        for (GameObject* child : children)
            if (T* t = child->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    // The first component of that kind on this object or its nearest ancestor that has one.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    // Every component, in the order they were added.
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Keeps the object (and its children) alive through every later scene load.
    void KeepAcrossLoads();
    // True when the object was marked to survive loads (itself or through an ancestor).
    bool KeptAcrossLoads() const;
    // True once Destroy was asked for; the object goes away at the end of the frame.
    bool IsDestroyed() const { return destroyed; }

    // Marks the object's motion as ambient: a gentle decoration (a swing, a bob) that nothing waits for. A
    // screen whose only changes are ambient motion may be stepped and shown at a lower frame rate (see
    // Renderer::MarkUrgent).
    void SetAmbientMotion(bool ambient) { ambientMotion = ambient; }
    // True when the object moves ambiently, itself or through an ancestor.
    bool AmbientMotion() const;

  private:
    friend class World;
    friend class Component;
    void Attach(std::unique_ptr<Component> component);
    bool IsRemoved(const Component* c) const;
    void ActivationChanged(bool wasActive);

    World& world;
    ObjectId id;
    bool activeSelf = true;
    bool destroyed = false;
    bool keepAcrossLoads = false;
    bool ambientMotion = false;
    GameObject* parent = nullptr;
    std::vector<GameObject*> children;
    std::vector<std::unique_ptr<Component>> components;
};

}  // namespace lg
