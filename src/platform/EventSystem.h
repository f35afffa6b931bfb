#pragma once
#include <map>

#include <glm/glm.hpp>

#include "platform/Input.h"
#include "platform/Object.h"

namespace lg {

class World;

// Turns raw pointer events into events on objects with hit areas: press and release on the object under the
// pointer, a tap when both land on the same object, and a drag once the pointer has moved past a small
// threshold, ending with a drop on the object under the pointer (objects that let hits pass are skipped).
class EventSystem {
  public:
    // Pixels a pointer must move before a press becomes a drag.
    float dragThreshold = 10.0f;

    explicit EventSystem(World& world) : world(world) {}

    // Handles one event (the world calls it in the input step of the frame).
    void Handle(const InputEvent& event);
    // The topmost object with an enabled hit area under a screen point, or null.
    GameObject* HitTest(const glm::vec2& screen, bool includePassThrough = false) const;
    // Forgets pointers whose objects have gone (after a scene load).
    void Reset() { pointers.clear(); }

  private:
    struct PointerState {
        ObjectId press = 0;
        ObjectId drag = 0;
        glm::vec2 pressPosition{0.0f};
        bool dragging = false;
    };
    World& world;
    std::map<int, PointerState> pointers;
};

}  // namespace lg
