#include "shell/BackGroundResize.h"

#include <algorithm>

#include "data/DataFeed.h"
#include "platform/Camera.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"

namespace lg {

void BackGroundResize::Awake() {
    camera = Camera::Main();
    Resize();
}

void BackGroundResize::Update() {
    if (gameObject->GetWorld().ScreenSize() != fittedTo) Resize();
}

void BackGroundResize::Resize() {
    glm::ivec2 screen = gameObject->GetWorld().ScreenSize();
    if (screen.x <= 0 || screen.y <= 0) return;
    fittedTo = screen;
    DataFeed::aspect = static_cast<float>(screen.x) / static_cast<float>(screen.y);
    if (!background || !camera) return;
    auto* sprite = background->GetComponent<SpriteRenderer>();
    if (!sprite || !sprite->sprite) return;
    glm::vec2 bounds = sprite->DrawSize();
    if (bounds.x <= 0.0f || bounds.y <= 0.0f) return;
    float h = camera->orthographicSize;
    float cover = std::max((2.0f * h * DataFeed::aspect + 2.0f * overscan) / bounds.x,
                           (2.0f * h + 2.0f * overscan) / bounds.y);
    background->localScale = glm::vec3(cover, cover, 1.0f);
}

}  // namespace lg
