#include "platform/sdl/LineMesh.h"

#include <algorithm>
#include <cmath>

namespace lg {
namespace {

constexpr float kPi = 3.14159265358979f;

// Lines are smoothed by a rim a pixel wide around their edge, fading from the line's colour to nothing: the
// solid part stops half a pixel inside the edge and the rim reaches half a pixel beyond it.
constexpr float kRim = 0.5f;

glm::vec4 Clear(glm::vec4 color) {
    color.a = 0.0f;
    return color;
}

// A line thinner than a pixel shows as a pixel-wide rim with its opacity cut to its width.
glm::vec4 Covered(glm::vec4 color, float halfWidth) {
    color.a *= std::min(1.0f, 2.0f * halfWidth);
    return color;
}

void AddQuad(Mesh& mesh, glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d, const glm::vec4& ca,
             const glm::vec4& cb, const glm::vec4& cc, const glm::vec4& cd) {
    int first = static_cast<int>(mesh.vertices.size());
    mesh.vertices.push_back({a, ca});
    mesh.vertices.push_back({b, cb});
    mesh.vertices.push_back({c, cc});
    mesh.vertices.push_back({d, cd});
    for (int k : {0, 1, 2, 2, 1, 3}) mesh.indices.push_back(first + k);
}

// A filled circle as a fan around its centre, with its smoothing rim; more rim points for larger circles.
void AddDisc(Mesh& mesh, glm::vec2 center, float radius, const glm::vec4& color) {
    if (radius < 0.25f) return;
    int rim = std::clamp(static_cast<int>(radius), 8, 32);
    glm::vec4 solid = Covered(color, radius);
    float inner = std::max(0.0f, radius - kRim), outer = radius + kRim;
    int first = static_cast<int>(mesh.vertices.size());
    mesh.vertices.push_back({center, solid});
    for (int i = 0; i < rim; ++i) {
        float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(rim);
        glm::vec2 out(std::cos(a), std::sin(a));
        mesh.vertices.push_back({center + inner * out, solid});
        mesh.vertices.push_back({center + outer * out, Clear(color)});
    }
    for (int i = 0; i < rim; ++i) {
        int in0 = first + 1 + 2 * i, in1 = first + 1 + 2 * ((i + 1) % rim);
        for (int k : {first, in0, in1, in0, in0 + 1, in1, in1, in0 + 1, in1 + 1}) mesh.indices.push_back(k);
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
        float ha = width(i) * 0.5f, hb = width(i + 1) * 0.5f;
        glm::vec4 ca = Covered(color(i), ha), cb = Covered(color(i + 1), hb);
        glm::vec2 a = normal * std::max(0.0f, ha - kRim), b = normal * std::max(0.0f, hb - kRim);
        glm::vec2 ea = normal * (ha + kRim), eb = normal * (hb + kRim);
        glm::vec2 p = points[i], q = points[i + 1];
        AddQuad(mesh, p + a, p - a, q + b, q - b, ca, ca, cb, cb);
        // The smoothing rims on both sides.
        AddQuad(mesh, p + ea, p + a, q + eb, q + b, Clear(ca), ca, Clear(cb), cb);
        AddQuad(mesh, p - a, p - ea, q - b, q - eb, ca, Clear(ca), cb, Clear(cb));
    }
    for (size_t i = 0; i < points.size(); ++i) AddDisc(mesh, points[i], width(i) * 0.5f, color(i));
}

}  // namespace lg
