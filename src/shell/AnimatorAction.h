#pragma once
#include "platform/Component.h"

namespace lg {

class Graphic;

// Fades its element in over a second when the screen opens and starts the element's idle animation (an
// IdleAnimation on the same object) ten seconds later.
class AnimatorAction : public Component {
  public:
    void Start() override;
    // Starts the one-second fade-in again, from the element's opacity as it stands.
    void Display();

  private:
    Routine FadeTo(float aValue, float aTime);
    void Animate();

    Graphic* element = nullptr;
};

}  // namespace lg
