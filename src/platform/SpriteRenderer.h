#pragma once
#include <glm/glm.hpp>

#include "platform/Assets.h"
#include "platform/Graphic.h"

namespace lg {

// Draws a sprite centred on its object, tinted by color.
class SpriteRenderer : public Graphic {
  public:
    SpriteRef sprite;
    // Size in world units at scale 1; zero means the sprite's own size.
    glm::vec2 size{0.0f};
    // With a size set: fit the sprite inside it, keeping its proportions.
    bool preserveAspect = true;

    SpriteRenderer() = default;
    explicit SpriteRenderer(SpriteRef s, glm::vec2 size = glm::vec2(0.0f))
        : sprite(std::move(s)), size(size) {}

    // The name of the sprite shown, or empty.
    std::string SpriteName() const { return sprite ? sprite->name : std::string(); }
    // The drawn size in local units.
    glm::vec2 DrawSize() const;
    // The drawn size in screen pixels, as a camera sees it.
    glm::vec2 PixelSize(const Camera& camera) const;
    // Has the renderer start making the picture at the size the main camera will draw it at, ahead of the
    // frame that first draws it: for a picture chosen while its scene is built. Nothing for a picture out
    // of view.
    void MakeAhead();

    void Draw(Renderer& renderer, const Camera& camera) override;
    bool LocalRect(glm::vec4& rect) const override;
};

}  // namespace lg
