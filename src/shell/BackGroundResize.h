#pragma once
#include "platform/Component.h"

namespace lg {

class Camera;

// Stretches a background picture to fill the camera's view exactly, whatever the screen's shape. The screen's
// aspect is worked out by the first background of the run and kept in DataFeed::aspect, and worked out again
// when the window changes shape (resized, or full screen) while a background shows.
class BackGroundResize : public Component {
  public:
    // The object whose sprite fills the view.
    GameObject* background = nullptr;

    void Awake() override;
    // Fits the background again when the screen has changed size.
    void Update() override;
    // Scales the background so that its sprite covers the camera's view; a background without a sprite keeps
    // its scale.
    void Resize();

  private:
    Camera* camera = nullptr;
    glm::ivec2 fittedTo{0};  // the screen size the background was last fitted to
};

}  // namespace lg
