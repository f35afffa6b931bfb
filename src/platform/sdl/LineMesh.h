#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/Backend.h"

namespace lg {

// Triangles with a colour at each corner, in screen pixels.
struct Mesh {
    struct Vertex {
        glm::vec2 position{0.0f};
        glm::vec4 color{1.0f};
    };
    std::vector<Vertex> vertices;
    std::vector<int> indices;  // three per triangle
};

// Builds the triangles of a polyline: a band along each segment whose width and colour run from the line's
// start to its end by distance along it, with round joins and round ends so that a finger's free-hand line
// has no gaps at its bends, and edges smoothed by a rim a pixel wide that fades to nothing (the line's own
// edge in its middle). Points closer together than a hair are merged.
void BuildLineMesh(const LineDraw& line, Mesh& mesh);

}  // namespace lg
