#include "shell/BackGroundResize.h"

#include "data/DataFeed.h"
#include "platform/Camera.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"

namespace lg {

void BackGroundResize::Awake() {
    camera = Camera::Main();
    if (DataFeed::aspect == 0.0f) {
        glm::ivec2 screen = gameObject->GetWorld().ScreenSize();
        DataFeed::aspect = static_cast<float>(screen.x) / static_cast<float>(screen.y);
    }
    fittedTo = gameObject->GetWorld().ScreenSize();
    Resize();
}

void BackGroundResize::Update() {
    glm::ivec2 screen = gameObject->GetWorld().ScreenSize();
    if (screen == fittedTo || screen.y <= 0) return;
    fittedTo = screen;
    DataFeed::aspect = static_cast<float>(screen.x) / static_cast<float>(screen.y);
    Resize();
}

void BackGroundResize::Resize() {
    if (!background || !camera) return;
    auto* sprite = background->GetComponent<SpriteRenderer>();
    if (!sprite || !sprite->sprite) return;
    glm::vec2 bounds = sprite->DrawSize();
    if (bounds.x <= 0.0f || bounds.y <= 0.0f) return;
    float h = camera->orthographicSize;
    background->localScale = glm::vec3(2.0f * h * DataFeed::aspect / bounds.x, 2.0f * h / bounds.y, 1.0f);
}

}  // namespace lg
