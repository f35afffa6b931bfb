#pragma once
#include <glm/glm.hpp>

namespace lg {

class GameObject;

// What a pointer handler learns about a press, a release, a tap or a drag.
struct PointerEvent {
    int pointerId = 0;         // 0 is the mouse or the first finger; each further finger has its own id
    glm::vec2 position{0.0f};  // screen pixels, top-left origin
    glm::vec2 pressPosition{0.0f};
    GameObject* pressObject = nullptr;  // the object under the pointer when it went down
    GameObject* dragObject = nullptr;   // the object whose drag is running, if any
    GameObject* hoverObject = nullptr;  // the object under the pointer now, if any
    bool canceled = false;              // the pointer was called off (the window lost it), not lifted
};

}  // namespace lg
