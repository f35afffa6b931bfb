/*
 * Keeps a polyline as world points and turns it into a single screen-space draw request when
 * drawn. Because the points are not relative to the object, moving the object leaves the line
 * where it is, and only the local rectangle changes.
 */
#include "platform/LineRenderer.h"

#include "platform/Backend.h"
#include "platform/Camera.h"

namespace lg {

void LineRenderer::SetPositionCount(int count) {
    if (count < 0) count = 0;
    // The last point is copied before the resize. Growing from 3 points to 5 repeats the third
    // point twice.
    glm::vec3 fill = points.empty() ? glm::vec3(0.0f) : points.back();
    points.resize(static_cast<size_t>(count), fill);
}

void LineRenderer::SetPosition(int index, const glm::vec3& point) {
    if (index >= 0 && index < PositionCount()) points[static_cast<size_t>(index)] = point;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) return glm::vec3(0.0f);
    return points[static_cast<size_t>(index)];
}

bool LineRenderer::LocalRect(glm::vec4& rect) const {
    if (points.empty()) return false;
    // Lines are kept in world points; the rectangle is taken around them in the object's space.
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (const glm::vec3& p : points) {
        glm::vec3 local = gameObject->InverseTransformPoint(p);
        lo = glm::min(lo, glm::vec2(local));
        hi = glm::max(hi, glm::vec2(local));
    }
    // The layout is minimum corner, then width and height.
    rect = glm::vec4(lo, hi - lo);
    return true;
}

void LineRenderer::Draw(Renderer& renderer, const Camera& camera) {
    // One point has no segment to draw.
    if (points.size() < 2) return;
    LineDraw draw;
    for (const glm::vec3& p : points) draw.points.push_back(camera.WorldToScreen(p));
    float ppu = camera.PixelsPerUnit();
    draw.startWidth = startWidth * ppu;
    draw.endWidth = endWidth * ppu;
    draw.startColor = startColor * color;
    draw.endColor = endColor * color;
    renderer.Draw(draw);
}

}  // namespace lg
