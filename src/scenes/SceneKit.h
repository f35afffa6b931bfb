#pragma once
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "platform/Button.h"
#include "platform/Object.h"
#include "platform/Scenes.h"
#include "shell/MenuButtons.h"

namespace lg {

class AudioSource;
class TurnCelebration;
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

// The background picture, fitted to cover the camera's view (and `overscan` world units past it on every
// side, for a view that shakes).
GameObject* AddBackground(World& world, const std::string& spritePath, float overscan = 0.0f);
// What a scene with that background makes ahead when it is asked for: the background, at the size it will be
// drawn to cover the screen.
SceneList::Ahead BackgroundAhead(std::string spritePath, float overscan = 0.0f);
// The entry fade object "Fade", carrying a Fading overlay (the activity enables it on entry).
GameObject* AddFade(World& world);
// The options bar of an activity screen, at the screen's top-left edge: home, music on and off, and the quit
// dialog. The back key closes the quit dialog when it is open, and otherwise goes home.
GameObject* AddOptionsBar(World& world);
// A dim veil "Veil" over the whole screen, under a panel; it catches the touches meant for what lies below.
GameObject* AddVeil(World& world, GameObject* parent, int order);
// The quit dialog "QuitCanvas", hidden: a picture panel with a yes and a no button over a veil. The buttons
// do what the caller says (their sound included); "yes" only behind a grown-up gate (a press held 2 s).
GameObject* AddQuitDialog(World& world, std::function<void()> yes, std::function<void()> no,
                          GameObject* parent = nullptr);
// The Learn screen's letter chooser: a button at the screen's top-right edge that shows a hidden panel
// "lettersScreen" of 26 big letter buttons, named "1" to "26" in letter order. A letter button shows its
// letter in the current case, says its phonic sound and opens Learn on it; the close button reloads the
// screen as it was.
MenuButtons* AddLetterChooser(World& world);
// The end-of-turn sparkle burst "Celebration", drawn over the activity (its sparkles hidden until it goes
// off), with the fizz of the matching games.
TurnCelebration* AddTurnCelebration(World& world);
// The sound source for button sounds that must outlive a scene change: the persistent "UiSound" made at
// start-up, or the camera's when the run has none.
AudioSource* ClickSource(World& world);

}  // namespace lg
