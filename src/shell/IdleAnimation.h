#pragma once
#include <glm/glm.hpp>

#include "platform/Component.h"

namespace lg {

// A gentle, endless idle animation of a screen element: it bobs up and down and breathes in size around the
// place and scale it had when the animation was switched on.
class IdleAnimation : public Component {
  public:
    float bob = 0.08f;      // world units up and down
    float breathe = 0.03f;  // share of the scale
    float period = 2.4f;    // seconds per cycle

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    glm::vec3 restPosition{0.0f};
    glm::vec3 restScale{1.0f};
    double startTime = 0.0;
};

}  // namespace lg
