#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/Backend.h"
#include "platform/Graphic.h"

namespace lg {

// A line of text with inline markup (<color='red'>, <color=yellow>, <size=50> and their closing tags,
// nested), laid out in a rectangle centred on its object. Sizes are pixels of a 720-pixel-high screen.
class Text : public Graphic {
  public:
    std::string text;
    float fontSize = 48.0f;
    TextAlign align = TextAlign::Center;
    // Shrinks the text until it fits its rectangle, growing no larger than maxSize (0: fontSize).
    bool bestFit = false;
    float maxSize = 0.0f;
    bool bold = true;
    // The rectangle in world units at scale 1.
    glm::vec2 rectSize{4.0f, 1.0f};

    Text() = default;
    explicit Text(std::string t, float size = 48.0f) : text(std::move(t)), fontSize(size) {}

    void Draw(Renderer& renderer, const Camera& camera) override;
    bool LocalRect(glm::vec4& rect) const override;
};

}  // namespace lg
