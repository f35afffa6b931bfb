/*
 * Keeps a background sprite scaled so that it fills the main camera's view. Awake fits it once;
 * Update compares the window size with the size last fitted and runs Resize again only when they
 * differ. Resize and CoveringPixels both go through Cover, so the scale applied and the pixel size
 * reported come from one formula.
 */
#include "shell/BackGroundResize.h"

#include <algorithm>
#include <cmath>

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
    // Recorded before the checks below, so a missing camera or sprite is not tried again every
    // frame, only when the size changes or a caller runs Resize.
    fittedTo = screen;
    DataFeed::aspect = static_cast<float>(screen.x) / static_cast<float>(screen.y);
    if (!background || !camera) return;
    auto* sprite = background->GetComponent<SpriteRenderer>();
    if (!sprite || !sprite->sprite) return;
    glm::vec2 bounds = sprite->DrawSize();
    if (bounds.x <= 0.0f || bounds.y <= 0.0f) return;
    float cover = Cover(bounds, screen, camera->orthographicSize, overscan);
    background->localScale = glm::vec3(cover, cover, 1.0f);
}

float BackGroundResize::Cover(glm::vec2 bounds, glm::ivec2 screen, float orthographicSize, float overscan) {
    float aspect = static_cast<float>(screen.x) / static_cast<float>(screen.y);
    float h = orthographicSize;
    // The larger ratio wins, so neither side falls short. With orthographicSize 5, a 1600 by 800
    // screen, bounds 10 by 10 and no overscan, the ratios are 2 and 1, and the scale is 2.
    return std::max((2.0f * h * aspect + 2.0f * overscan) / bounds.x,
                    (2.0f * h + 2.0f * overscan) / bounds.y);
}

glm::vec2 BackGroundResize::CoveringPixels(glm::vec2 bounds, glm::ivec2 screen, float orthographicSize,
                                           float overscan) {
    if (screen.x <= 0 || screen.y <= 0 || bounds.x <= 0.0f || bounds.y <= 0.0f) return glm::vec2(0.0f);
    float cover = Cover(bounds, screen, orthographicSize, overscan);
    // As a sprite is drawn: its size, times its scale, times the camera's pixels per unit.
    float pixelsPerUnit = static_cast<float>(screen.y) / (2.0f * orthographicSize);
    return bounds * glm::vec2(std::abs(cover), std::abs(cover)) * pixelsPerUnit;
}

}  // namespace lg
