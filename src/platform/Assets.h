#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace lg {

// What a backend keeps for a loaded picture or sound.
struct TextureData {
    virtual ~TextureData() = default;
};
struct SoundData {
    virtual ~SoundData() = default;
};

// A picture loaded by path. Its name is the last element of the path ("b/ball" is named "ball").
struct Sprite {
    std::string name;
    std::string path;              // resource path without ending, as asked for
    std::string file;              // the file it came from; empty for a placeholder
    glm::ivec2 pixels{0, 0};       // size in pixels as drawn by the artist
    float pixelsPerUnit = 100.0f;  // 100 pixels make one world unit
    std::shared_ptr<TextureData> texture;

    // Size in world units at scale 1.
    glm::vec2 Size() const { return glm::vec2(pixels) / pixelsPerUnit; }
};

// A sound loaded by path; its name is the last element of the path.
struct AudioClip {
    std::string name;
    std::string path;
    std::string file;
    double length = 0.0;  // seconds
    std::shared_ptr<SoundData> sound;
};

using SpriteRef = std::shared_ptr<const Sprite>;
using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace lg
