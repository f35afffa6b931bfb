#pragma once
#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/Routine.h"

namespace lg {

// Keeps its object at a fixed distance from a corner of the camera's view, so that corner buttons sit at the
// screen's edge on wide and on narrow screens alike.
class ScreenEdgeAnchor : public Component {
  public:
    enum class Corner { TopLeft, TopRight, BottomLeft, BottomRight };

    Corner corner = Corner::TopLeft;
    // World units from the corner, towards the middle of the screen (both positive).
    glm::vec2 inset{0.8f, 0.8f};
    // The scale the object takes on screens narrower than 16:9, where the activities come closer to the
    // edges; 1 on wider ones.
    float narrowScale = 1.0f;

    void Awake() override { Place(); }
    void Start() override;
    void Update() override { Place(); }
    // Moves the object to its place for the view as it is now.
    void Place();

  private:
    // Places the object again at the end of every frame, after tweens have moved the camera (a shaken view
    // keeps its bar still on the screen).
    Routine FollowTheCamera();
};

}  // namespace lg
