#pragma once
#include <glm/glm.hpp>

#include "platform/Component.h"

namespace lg {

class Camera;
class Renderer;

// Anything that draws in the scene. Draw order: order first, then hierarchy order (later draws on top).
class Graphic : public Component {
  public:
    glm::vec4 color{1.0f};  // tint and opacity
    int order = 0;

    // Draws through the renderer as the camera sees it.
    virtual void Draw(Renderer& renderer, const Camera& camera) = 0;
    // The drawn rectangle in local units (x, y of the lower-left corner, width, height); false when none.
    virtual bool LocalRect(glm::vec4& rect) const = 0;
    // The drawn rectangle on screen (x, y of the top-left corner, width, height); false when none.
    bool ScreenRect(const Camera& camera, glm::vec4& rect) const;
    // Sets the opacity, keeping the colour.
    void SetAlpha(float alpha) { color.a = alpha; }
};

}  // namespace lg
