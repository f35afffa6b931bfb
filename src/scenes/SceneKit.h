#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/Button.h"
#include "platform/Object.h"

namespace lg {

class World;

// Small helpers that scene builders share: the camera, pictures, text and buttons, placed in world units
// (the camera shows 10 units of height around the origin; 16:9 shows about 17.8 units of width).

// The scene's main camera "Main Camera", with the scene's main sound source.
GameObject* AddCamera(World& world);
// An object that shows a sprite; size zero keeps the sprite's own size.
GameObject* AddSprite(World& world, const std::string& name, const std::string& spritePath,
                      glm::vec3 position, GameObject* parent = nullptr, int order = 0,
                      glm::vec2 size = glm::vec2(0.0f));
// An object that shows a line of text in a rectangle (font size in pixels of a 720-pixel-high screen).
GameObject* AddText(World& world, const std::string& name, const std::string& text, glm::vec3 position,
                    float fontSize, glm::vec2 rectSize, GameObject* parent = nullptr, int order = 0);
// A picture button: a sprite with a hit area of its size and a Button whose face is that sprite.
Button* AddButton(World& world, const std::string& name, const std::string& spritePath, glm::vec3 position,
                  glm::vec2 size, GameObject* parent = nullptr, int order = 0);

// The background picture, fitted to fill the camera's view.
GameObject* AddBackground(World& world, const std::string& spritePath);
// The entry fade object "Fade", carrying a Fading overlay (the activity enables it on entry).
GameObject* AddFade(World& world);
// The options bar of an activity screen: music on and off, home, and the quit dialog.
GameObject* AddOptionsBar(World& world);

}  // namespace lg
