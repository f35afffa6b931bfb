/*
 * Fits a box to an object's graphic and answers two kinds of query: a point against the box in the
 * object's own space, and a sphere against its bounds in world space.
 */
#include "platform/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/Graphic.h"
#include "platform/World.h"

namespace lg {

// The first graphic that gives a rectangle wins; with none, the box stays as it was. A rectangle
// at 10, 20 of 4 by 2 gives the center 12, 21.
void BoxCollider::FitToGraphic() {
    for (Graphic* g : gameObject->GetComponents<Graphic>()) {
        glm::vec4 r;
        if (g->LocalRect(r)) {
            center = glm::vec3(r.x + r.z * 0.5f, r.y + r.w * 0.5f, 0.0f);
            size = glm::vec3(r.z, r.w, 1.0f);
            return;
        }
    }
}

bool BoxCollider::ContainsPoint2D(const glm::vec3& worldPoint) const {
    glm::vec3 local = gameObject->InverseTransformPoint(worldPoint);
    // Depth is ignored, and a point on the edge counts as inside.
    return std::abs(local.x - center.x) <= size.x * 0.5f && std::abs(local.y - center.y) <= size.y * 0.5f;
}

void BoxCollider::WorldBounds(glm::vec3& min, glm::vec3& max) const {
    min = glm::vec3(1e30f);
    max = glm::vec3(-1e30f);
    for (int i = 0; i < 8; ++i) {
        // The three bits of i choose the sides: 5 is right, bottom, far z.
        glm::vec3 corner =
            center + glm::vec3((i & 1 ? 0.5f : -0.5f) * size.x, (i & 2 ? 0.5f : -0.5f) * size.y,
                               (i & 4 ? 0.5f : -0.5f) * size.z);
        glm::vec3 w = gameObject->TransformPoint(corner);
        min = glm::min(min, w);
        max = glm::max(max, w);
    }
}

std::vector<BoxCollider*> Physics::OverlapSphere(const glm::vec3& c, float radius) {
    std::vector<BoxCollider*> found;
    for (GameObject* o : World::Current().Traverse(true))
        for (BoxCollider* box : o->GetComponents<BoxCollider>()) {
            if (!box->Enabled()) continue;
            glm::vec3 min, max;
            box->WorldBounds(min, max);
            // Clamping gives the point of the bounds nearest to c, or c itself when inside, at
            // distance 0.
            glm::vec3 nearest = glm::clamp(c, min, max);
            glm::vec3 d = nearest - c;
            if (glm::dot(d, d) <= radius * radius) found.push_back(box);
        }
    return found;
}

}  // namespace lg
