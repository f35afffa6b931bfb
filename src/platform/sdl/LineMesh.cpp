#include "platform/sdl/LineMesh.h"

#include <algorithm>
#include <cmath>

namespace lg {
namespace {

constexpr float kPi = 3.14159265358979f;

// A filled circle as a fan around its centre; more rim points for larger circles.
void AddDisc(Mesh& mesh, glm::vec2 center, float radius, const glm::vec4& color) {
    if (radius < 0.5f) return;
    int rim = std::clamp(static_cast<int>(radius), 8, 32);
    int first = static_cast<int>(mesh.vertices.size());
    mesh.vertices.push_back({center, color});
    for (int i = 0; i < rim; ++i) {
        float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(rim);
        mesh.vertices.push_back({center + radius * glm::vec2(std::cos(a), std::sin(a)), color});
    }
    for (int i = 0; i < rim; ++i) {
        mesh.indices.push_back(first);
        mesh.indices.push_back(first + 1 + i);
        mesh.indices.push_back(first + 1 + (i + 1) % rim);
    }
}

}  // namespace

void BuildLineMesh(const LineDraw& line, Mesh& mesh) {
    mesh.vertices.clear();
    mesh.indices.clear();
    std::vector<glm::vec2> points;
    for (const glm::vec2& p : line.points)
        if (points.empty() || glm::distance(points.back(), p) > 0.01f) points.push_back(p);
    if (points.empty()) return;

    std::vector<float> along(points.size(), 0.0f);
    for (size_t i = 1; i < points.size(); ++i)
        along[i] = along[i - 1] + glm::distance(points[i - 1], points[i]);
    float total = along.back();
    auto fraction = [&](size_t i) { return total > 0.0f ? along[i] / total : 0.0f; };
    auto width = [&](size_t i) { return glm::mix(line.startWidth, line.endWidth, fraction(i)); };
    auto color = [&](size_t i) { return glm::mix(line.startColor, line.endColor, fraction(i)); };

    for (size_t i = 0; i + 1 < points.size(); ++i) {
        glm::vec2 dir = glm::normalize(points[i + 1] - points[i]);
        glm::vec2 normal(-dir.y, dir.x);
        int first = static_cast<int>(mesh.vertices.size());
        glm::vec2 a = normal * (width(i) * 0.5f), b = normal * (width(i + 1) * 0.5f);
        mesh.vertices.push_back({points[i] + a, color(i)});
        mesh.vertices.push_back({points[i] - a, color(i)});
        mesh.vertices.push_back({points[i + 1] + b, color(i + 1)});
        mesh.vertices.push_back({points[i + 1] - b, color(i + 1)});
        for (int k : {0, 1, 2, 2, 1, 3}) mesh.indices.push_back(first + k);
    }
    for (size_t i = 0; i < points.size(); ++i) AddDisc(mesh, points[i], width(i) * 0.5f, color(i));
}

}  // namespace lg
