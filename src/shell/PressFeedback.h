#pragma once
#include <glm/glm.hpp>

#include "platform/Component.h"

namespace lg {

class Graphic;

// A visible press for a big touch target: while a finger is down the object dips a little smaller and a
// little darker, and on release it springs back to its size, so that a tap shows at once, before whatever
// the tap starts (a menu board's white fade).
class PressFeedback : public Component {
  public:
    // The picture that darkens (may be null: the object only dips).
    Graphic* face = nullptr;
    float dip = 0.9f;     // share of the size while pressed
    float shade = 0.82f;  // share of the colour while pressed

    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    // True while a press holds the object dipped.
    bool Pressed() const { return pressed; }

  private:
    bool pressed = false;
    glm::vec3 restScale{1.0f};
    glm::vec4 restColor{1.0f};
};

}  // namespace lg
