/*
 * Works out a corner position from the main camera's centre and view size, every frame in Update
 * and again at its end.
 */
#include "shell/ScreenEdgeAnchor.h"

#include "platform/Camera.h"

namespace lg {

void ScreenEdgeAnchor::Start() {
    StartRoutine(FollowTheCamera());
}

Routine ScreenEdgeAnchor::FollowTheCamera() {
    for (;;) {
        co_await EndOfFrame{};
        Place();
        co_await NextFrame{};
    }
}

void ScreenEdgeAnchor::Place() {
    Camera* camera = Camera::Main();
    if (!camera) return;
    glm::vec3 eye = camera->gameObject->Position();
    float halfWidth = camera->ViewWidth() * 0.5f;
    float halfHeight = camera->orthographicSize;
    bool left = corner == Corner::TopLeft || corner == Corner::BottomLeft;
    bool top = corner == Corner::TopLeft || corner == Corner::TopRight;
    // With the eye at 0, a half width of 8 and an inset of 0.8, left gives -7.2 and right 7.2.
    float x = left ? eye.x - halfWidth + inset.x : eye.x + halfWidth - inset.x;
    float y = top ? eye.y + halfHeight - inset.y : eye.y - halfHeight + inset.y;
    glm::vec3 position = gameObject->Position();
    gameObject->SetPosition(glm::vec3(x, y, position.z));
    // At 1 the object's own scale is left untouched.
    if (narrowScale == 1.0f) return;
    // The margin of 0.01 keeps a 16:9 screen, about 1.778, on the wide side despite rounding.
    constexpr float kWide = 16.0f / 9.0f - 0.01f;
    float scale = halfWidth / halfHeight < kWide ? narrowScale : 1.0f;
    gameObject->localScale = glm::vec3(scale, scale, gameObject->localScale.z);
}

}  // namespace lg
