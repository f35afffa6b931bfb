/*
 * Finds a graphic's upright screen rectangle by projecting its local corners through the camera.
 */
#include "platform/Graphic.h"

#include "platform/Camera.h"

namespace lg {

bool Graphic::ScreenRect(const Camera& camera, glm::vec4& rect) const {
    glm::vec4 local;
    if (!LocalRect(local)) return false;
    // Taking the extremes of all four corners also covers rotated objects and the flipped y axis.
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (int i = 0; i < 4; ++i) {
        glm::vec3 corner(local.x + (i & 1 ? local.z : 0.0f), local.y + (i & 2 ? local.w : 0.0f), 0.0f);
        glm::vec2 s = camera.WorldToScreen(gameObject->TransformPoint(corner));
        lo = glm::min(lo, s);
        hi = glm::max(hi, s);
    }
    rect = glm::vec4(lo, hi - lo);
    return true;
}

}  // namespace lg
