#include "platform/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/Backend.h"
#include "platform/Camera.h"
#include "platform/World.h"

namespace lg {
namespace {

// True when a picture of that size in pixels, centred there, shows: it is at least half a pixel each way,
// and, turned any way, not wholly outside the screen (a smoothed edge reaches a pixel beyond it).
bool Shows(glm::vec2 center, glm::vec2 size, glm::ivec2 screen) {
    if (size.x < 0.5f || size.y < 0.5f) return false;
    float reach = 0.5f * glm::length(size) + 2.0f;
    return center.x + reach > 0.0f && center.x - reach < static_cast<float>(screen.x) &&
           center.y + reach > 0.0f && center.y - reach < static_cast<float>(screen.y);
}

}  // namespace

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

glm::vec2 SpriteRenderer::PixelSize(const Camera& camera) const {
    glm::vec3 scale = gameObject->LossyScale();
    return DrawSize() * glm::vec2(std::abs(scale.x), std::abs(scale.y)) * camera.PixelsPerUnit();
}

void SpriteRenderer::MakeAhead() {
    Camera* camera = Camera::Main();
    Renderer* renderer = gameObject->GetWorld().GetRenderer();
    if (!sprite || !camera || !renderer) return;
    glm::vec2 s = PixelSize(*camera);
    if (Shows(camera->WorldToScreen(gameObject->Position()), s, renderer->Size()))
        renderer->Prepare(*sprite, s);
}

void SpriteRenderer::Draw(Renderer& renderer, const Camera& camera) {
    if (!sprite || color.a <= 0.0f) return;
    glm::vec2 s = PixelSize(camera);
    glm::vec2 center = camera.WorldToScreen(gameObject->Position());
    // Too small, or wholly out of view (a picture waiting beyond the edge to come in): it draws nothing, so
    // nothing is made for it until it comes into view.
    if (!Shows(center, s, renderer.Size())) return;
    SpriteDraw draw;
    draw.sprite = sprite.get();
    draw.center = center;
    draw.size = s;
    draw.angle = -gameObject->AngleZ();
    draw.color = color;
    draw.ambient = gameObject->AmbientMotion();
    renderer.Draw(draw);
}

}  // namespace lg
