#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/Assets.h"
#include "platform/Graphic.h"

namespace lg {

// A polyline through world points, its colour running from startColor to endColor.
class LineRenderer : public Graphic {
  public:
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f};
    float startWidth = 0.25f;  // world units
    float endWidth = 0.25f;
    SpriteRef material;  // the texture the line is drawn with (optional)

    // Number of points.
    int PositionCount() const { return static_cast<int>(points.size()); }
    // Sets the number of points, keeping those that stay (new ones repeat the last point or the origin).
    void SetPositionCount(int count);
    // Sets one point; out-of-range indices are ignored.
    void SetPosition(int index, const glm::vec3& point);
    // One point (the origin when out of range).
    glm::vec3 GetPosition(int index) const;

    void Draw(Renderer& renderer, const Camera& camera) override;
    bool LocalRect(glm::vec4& rect) const override;

  private:
    std::vector<glm::vec3> points;
};

}  // namespace lg
