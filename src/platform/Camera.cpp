/*
 * Finds the active camera and converts between screen pixels and world units. Both conversions
 * measure from the screen's centre, which shows the camera object's position, and share one scale
 * taken from the screen height.
 */
#include "platform/Camera.h"

#include "platform/World.h"

namespace lg {

Camera* Camera::Main() {
    for (GameObject* o : World::Current().Traverse(true))
        if (auto* c = o->GetComponent<Camera>(); c && c->Enabled()) return c;
    return nullptr;
}

float Camera::PixelsPerUnit() const {
    glm::ivec2 screen = gameObject->GetWorld().ScreenSize();
    return static_cast<float>(screen.y) / (2.0f * orthographicSize);
}

float Camera::ViewWidth() const {
    glm::ivec2 screen = gameObject->GetWorld().ScreenSize();
    return static_cast<float>(screen.x) / PixelsPerUnit();
}

glm::vec3 Camera::ScreenToWorld(const glm::vec2& screen, float z) const {
    glm::ivec2 size = gameObject->GetWorld().ScreenSize();
    float ppu = PixelsPerUnit();
    glm::vec3 eye = gameObject->Position();
    // Screen y grows downwards, hence the minus. With a height of 1000 and orthographicSize 5 the
    // scale is 100, so y 200 lies 3 units above the eye.
    return {eye.x + (screen.x - size.x * 0.5f) / ppu, eye.y - (screen.y - size.y * 0.5f) / ppu, z};
}

glm::vec2 Camera::WorldToScreen(const glm::vec3& world) const {
    glm::ivec2 size = gameObject->GetWorld().ScreenSize();
    float ppu = PixelsPerUnit();
    glm::vec3 eye = gameObject->Position();
    return {size.x * 0.5f + (world.x - eye.x) * ppu, size.y * 0.5f - (world.y - eye.y) * ppu};
}

}  // namespace lg
