#pragma once
#include <glm/glm.hpp>

#include "platform/Component.h"

namespace lg {

// Keeps its object at a fixed distance from a corner of the camera's view, so that corner buttons sit at the
// screen's edge on wide and on narrow screens alike.
class ScreenEdgeAnchor : public Component {
  public:
    enum class Corner { TopLeft, TopRight, BottomLeft, BottomRight };

    Corner corner = Corner::TopLeft;
    // World units from the corner, towards the middle of the screen (both positive).
    glm::vec2 inset{0.8f, 0.8f};

    void Awake() override { Place(); }
    void Update() override { Place(); }
    // Moves the object to its place for the view as it is now.
    void Place();
};

}  // namespace lg
