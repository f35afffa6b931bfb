/*
 * Turns a text component into one TextDraw for the renderer: font sizes are scaled from a
 * 720-pixel-high screen to the real one, while the rectangle goes through the camera's pixels per
 * unit.
 */
#include "platform/Text.h"

#include <cmath>

#include "platform/Camera.h"
#include "platform/World.h"

namespace lg {

bool Text::LocalRect(glm::vec4& rect) const {
    rect = glm::vec4(-rectSize * 0.5f, rectSize);
    return true;
}

void Text::Draw(Renderer& renderer, const Camera& camera) {
    if (text.empty() || color.a <= 0.0f) return;
    glm::vec3 scale = gameObject->LossyScale();
    float ppu = camera.PixelsPerUnit();
    float screenScale = static_cast<float>(gameObject->GetWorld().ScreenSize().y) / 720.0f;
    TextDraw draw;
    draw.text = text;
    // On a 1440-pixel-high screen screenScale is 2, so size 48 at a y scale of 0.5 is drawn at 48
    // pixels; abs keeps a mirrored object's size positive.
    draw.fontSize = fontSize * screenScale * std::abs(scale.y);
    draw.maxSize = (maxSize > 0 ? maxSize : fontSize) * screenScale * std::abs(scale.y);
    draw.markupScale = screenScale * std::abs(scale.y);
    draw.bestFit = bestFit;
    draw.color = color;
    draw.center = camera.WorldToScreen(gameObject->Position());
    draw.size = rectSize * glm::vec2(std::abs(scale.x), std::abs(scale.y)) * ppu;
    draw.angle = -gameObject->AngleZ();
    draw.align = align;
    draw.bold = bold;
    draw.ambient = gameObject->AmbientMotion();
    if (draw.fontSize < 1.0f || draw.size.x < 1.0f) return;
    renderer.Draw(draw);
}

}  // namespace lg
