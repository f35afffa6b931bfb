#include "platform/sdl/LineMesh.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace lg {
namespace {

LineDraw Line(std::vector<glm::vec2> points) {
    LineDraw d;
    d.points = std::move(points);
    d.startColor = {1, 0, 0, 1};
    d.endColor = {0, 0, 1, 1};
    d.startWidth = 10.0f;
    d.endWidth = 30.0f;
    return d;
}

// The colour and width of the mesh where it passes a point: the band's vertices nearest to it.
const Mesh::Vertex& Nearest(const Mesh& mesh, glm::vec2 p) {
    const Mesh::Vertex* best = &mesh.vertices.front();
    for (const Mesh::Vertex& v : mesh.vertices)
        if (glm::distance(v.position, p) < glm::distance(best->position, p)) best = &v;
    return *best;
}

TEST(LineMesh, ColourAndWidthRunByDistanceAlongTheLine) {
    // The bend is a quarter of the way along: the first leg is 100 long, the second 300.
    Mesh mesh;
    BuildLineMesh(Line({{0, 0}, {100, 0}, {100, 300}}), mesh);
    ASSERT_FALSE(mesh.indices.empty());
    EXPECT_EQ(mesh.indices.size() % 3, 0u);
    for (int i : mesh.indices) ASSERT_LT(static_cast<size_t>(i), mesh.vertices.size());

    // At the bend, a quarter of the way: width 15, so the band's edge is 7.5 from the point; the solid part
    // stops half a pixel inside it and the smoothing rim fades to nothing half a pixel outside.
    const Mesh::Vertex& bendEdge = Nearest(mesh, {100, 7.0f});
    EXPECT_NEAR(glm::distance(bendEdge.position, glm::vec2(100, 7.0f)), 0.0f, 0.01f);
    EXPECT_NEAR(bendEdge.color.r, 0.75f, 1e-4f);
    EXPECT_NEAR(bendEdge.color.b, 0.25f, 1e-4f);
    EXPECT_EQ(bendEdge.color.a, 1.0f);
    const Mesh::Vertex& bendRim = Nearest(mesh, {100, 8.0f});
    EXPECT_NEAR(glm::distance(bendRim.position, glm::vec2(100, 8.0f)), 0.0f, 0.01f);
    EXPECT_NEAR(bendRim.color.r, 0.75f, 1e-4f);
    EXPECT_EQ(bendRim.color.a, 0.0f);
    // At the end: width 30 and the end colour.
    const Mesh::Vertex& endEdge = Nearest(mesh, {85.5f, 300});
    EXPECT_NEAR(glm::distance(endEdge.position, glm::vec2(85.5f, 300)), 0.0f, 0.01f);
    EXPECT_EQ(endEdge.color, glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(Nearest(mesh, {84.5f, 300}).color, glm::vec4(0, 0, 1, 0));
}

TEST(LineMesh, EveryOutermostPointIsTransparentAndThinLinesFade) {
    // Along the line and round its ends, what lies on its outline fades to nothing, so no edge is a stair
    // of pixels; inside, the line is solid.
    Mesh mesh;
    LineDraw d = Line({{0, 0}, {100, 0}});
    d.startWidth = d.endWidth = 20.0f;
    BuildLineMesh(d, mesh);
    for (const Mesh::Vertex& v : mesh.vertices) {
        float fromLine = glm::distance(v.position, glm::vec2(std::clamp(v.position.x, 0.0f, 100.0f), 0.0f));
        // Nothing reaches past the edge and its rim but transparent points; nothing solid reaches the edge.
        if (fromLine > 10.4f) {
            EXPECT_EQ(v.color.a, 0.0f) << v.position.x << ", " << v.position.y;
        }
        if (v.color.a > 0.0f) {
            EXPECT_LT(fromLine, 9.6f) << v.position.x << ", " << v.position.y;
        }
    }
    // A line half a pixel wide covers half of the pixels it crosses.
    Mesh thin;
    d.startWidth = d.endWidth = 0.5f;
    BuildLineMesh(d, thin);
    float most = 0.0f;
    for (const Mesh::Vertex& v : thin.vertices) most = std::max(most, v.color.a);
    EXPECT_NEAR(most, 0.5f, 1e-4f);
}

TEST(LineMesh, BendsAndEndsAreRounded) {
    // Without a round join the outside of a right-angle bend has a notch; a disc fills it.
    Mesh mesh;
    LineDraw d = Line({{0, 0}, {100, 0}, {100, 100}});
    d.startWidth = d.endWidth = 20.0f;
    BuildLineMesh(d, mesh);
    // Along the bend's outer diagonal the two bands reach only 7.07 (the corners of their ends); the join
    // reaches out to nearly the half width, 10.
    glm::vec2 diagonal = glm::normalize(glm::vec2(1, -1));
    float reach = 0.0f;
    for (const Mesh::Vertex& v : mesh.vertices)
        reach = std::max(reach, glm::dot(v.position - glm::vec2(100, 0), diagonal));
    EXPECT_GT(reach, 9.5f);
    // The start reaches back beyond its point by half the width and its smoothing rim.
    float back = 0.0f;
    for (const Mesh::Vertex& v : mesh.vertices) back = std::min(back, v.position.x);
    EXPECT_NEAR(back, -10.5f, 0.01f);
}

TEST(LineMesh, RepeatedPointsAreMergedAndOnePointIsADot) {
    Mesh once, twice;
    BuildLineMesh(Line({{0, 0}, {50, 0}}), once);
    BuildLineMesh(Line({{0, 0}, {0, 0}, {50, 0}, {50, 0}}), twice);
    EXPECT_EQ(once.vertices.size(), twice.vertices.size());
    for (const Mesh::Vertex& v : twice.vertices)
        EXPECT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));

    Mesh dot;
    BuildLineMesh(Line({{5, 5}}), dot);
    EXPECT_FALSE(dot.indices.empty());
    Mesh none;
    BuildLineMesh(Line({}), none);
    EXPECT_TRUE(none.indices.empty());
}

}  // namespace
}  // namespace lg
