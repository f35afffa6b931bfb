#pragma once
#include <glm/glm.hpp>

#include "platform/Component.h"

namespace lg {

// The orthographic camera: it shows 2 x orthographicSize world units of height around its object's position;
// the width follows the screen's aspect.
class Camera : public Component {
  public:
    float orthographicSize = 5.0f;
    glm::vec4 background{0.55f, 0.8f, 0.95f, 1.0f};

    // The main camera of the running world: the first active camera, or null.
    static Camera* Main();

    // Screen pixels (top-left origin) to a world point at depth z.
    glm::vec3 ScreenToWorld(const glm::vec2& screen, float z = 0.0f) const;
    // World point to screen pixels.
    glm::vec2 WorldToScreen(const glm::vec3& world) const;
    // Screen pixels per world unit.
    float PixelsPerUnit() const;
    // Width of the view in world units.
    float ViewWidth() const;
};

}  // namespace lg
