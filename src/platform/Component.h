#pragma once
#include <functional>
#include <string>

#include "platform/Object.h"
#include "platform/PointerEvent.h"
#include "platform/Routine.h"

namespace lg {

class Renderer;

// Behaviour attached to a scene object. The world calls the lifecycle steps in this order: Awake when the
// component first wakes (after its scene builder or template has returned, or when its object is first
// activated), OnEnable, Start once before its first frame, Update every frame, OnDisable, OnDestroy.
class Component {
  public:
    GameObject* gameObject = nullptr;

    virtual ~Component() = default;

    // True when the component is enabled (its own flag only).
    bool Enabled() const { return enabled; }
    // Switches the component on or off; a disabled component gets no Update and draws nothing.
    void SetEnabled(bool on);
    // True when enabled and its object is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Starts a timed routine owned by this component: it runs at once up to its first wait, and ends with the
    // object.
    RoutineHandle StartRoutine(Routine routine);
    // Ends every routine this component started.
    void StopAllRoutines();
    // Calls one of this component's own operations after a delay; the name is kept for the log.
    void Invoke(std::string operation, double delaySeconds, std::function<void()> call);

    // Lifecycle steps for components to override.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Pointer events on the object's hit area (a BoxCollider).
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    // A press and release on the same object without a drag in between.
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    // Something dragged was released over this object.
    virtual void OnDrop(const PointerEvent&) {}

    // Drawing over the whole screen after the scene (fades); lower depths draw later, on top.
    virtual void OnOverlay(Renderer&) {}
    virtual int OverlayDepth() const { return 0; }
    virtual bool HasOverlay() const { return false; }

  private:
    friend class GameObject;
    friend class World;
    bool enabled = true;
    bool awake = false;
    bool started = false;
    bool startQueued = false;
    bool removed = false;
};

}  // namespace lg
