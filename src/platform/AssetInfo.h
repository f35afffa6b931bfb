#pragma once
#include <string>

#include <glm/glm.hpp>

namespace lg {

// Reads the size in pixels of a PNG (its header) or an SVG (its width and height, or its viewBox).
bool ReadImageSize(const std::string& file, glm::ivec2& pixels);
// Reads the length in seconds of a WAV file from its header.
bool ReadWavLength(const std::string& file, double& seconds);

}  // namespace lg
