#pragma once
#include <glm/glm.hpp>

#include "platform/Component.h"

namespace lg {

class Camera;

// Scales a background picture evenly until it covers the camera's view, whatever the screen's shape: the
// picture keeps its proportions (its sun stays round) and what overhangs the screen is cut off equally on
// both sides. The fit follows the window when it changes shape; DataFeed::aspect holds the screen's aspect.
class BackGroundResize : public Component {
  public:
    // The object whose sprite covers the view.
    GameObject* background = nullptr;
    // World units the picture reaches past the view on every side, for a screen whose camera shakes.
    float overscan = 0.0f;

    void Awake() override;
    void Update() override;
    // Scales the background so that its sprite covers the camera's view; a background without a sprite keeps
    // its scale.
    void Resize();

    // The scale at which a background of bounds (world units at scale 1) covers the view of a camera of that
    // orthographic size on a screen of that size in pixels.
    static float Cover(glm::vec2 bounds, glm::ivec2 screen, float orthographicSize, float overscan);
    // The size in pixels such a background is drawn at, worked out as drawing it does.
    static glm::vec2 CoveringPixels(glm::vec2 bounds, glm::ivec2 screen, float orthographicSize,
                                    float overscan);

  private:
    Camera* camera = nullptr;
    glm::ivec2 fittedTo{0};
};

}  // namespace lg
