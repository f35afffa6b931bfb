#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/Component.h"

namespace lg {

// A box-shaped hit area in the object's local space: it receives presses, taps, drags and drops, and the
// overlap query finds it. Switch it off with SetEnabled(false), or remove it and add a new one.
class BoxCollider : public Component {
  public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f, 1.0f, 1.0f};
    // Lets pointer hits go through to whatever lies below (drag copies that follow a finger).
    bool passThrough = false;

    // Sizes the box to the object's sprite or text rectangle, if it has one.
    void FitToGraphic();
    // True when a world point lies inside the box, seen from the viewer (depth ignored).
    bool ContainsPoint2D(const glm::vec3& worldPoint) const;
    // The world-space box around the collider, as min and max corners.
    void WorldBounds(glm::vec3& min, glm::vec3& max) const;
};

// Queries over hit areas.
class Physics {
  public:
    // Every enabled hit area of an active object that overlaps a sphere, in hierarchy order.
    static std::vector<BoxCollider*> OverlapSphere(const glm::vec3& center, float radius);
};

}  // namespace lg
