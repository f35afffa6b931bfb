/*
 * Turns a sprite, its object's transform and the camera into one draw request in screen pixels,
 * with DrawSize giving the size for both Draw and LocalRect.
 */
#include "platform/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/Backend.h"
#include "platform/Camera.h"

namespace lg {

glm::vec2 SpriteRenderer::DrawSize() const {
    glm::vec2 own = sprite ? sprite->Size() : glm::vec2(0.0f);
    if (size.x <= 0 || size.y <= 0) return own;
    if (!preserveAspect || own.x <= 0 || own.y <= 0) return size;
    // The tighter side decides: a 200 by 100 sprite in a 50 by 50 size gets 0.25 and becomes 50 by
    // 25.
    float fit = std::min(size.x / own.x, size.y / own.y);
    return own * fit;
}

bool SpriteRenderer::LocalRect(glm::vec4& rect) const {
    glm::vec2 s = DrawSize();
    if (s.x <= 0 || s.y <= 0) return false;
    rect = glm::vec4(-s * 0.5f, s);
    return true;
}

void SpriteRenderer::Draw(Renderer& renderer, const Camera& camera) {
    if (!sprite || color.a <= 0.0f) return;
    glm::vec3 scale = gameObject->LossyScale();
    // Without abs, a mirrored object's negative scale would fail the half-pixel test below.
    glm::vec2 s = DrawSize() * glm::vec2(std::abs(scale.x), std::abs(scale.y)) * camera.PixelsPerUnit();
    if (s.x < 0.5f || s.y < 0.5f) return;
    SpriteDraw draw;
    draw.sprite = sprite.get();
    draw.center = camera.WorldToScreen(gameObject->Position());
    draw.size = s;
    draw.angle = -gameObject->AngleZ();
    draw.color = color;
    draw.ambient = gameObject->AmbientMotion();
    renderer.Draw(draw);
}

}  // namespace lg
