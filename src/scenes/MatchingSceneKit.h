#pragma once
#include <functional>
#include <string>

namespace lg {

class SpokenGuide;

class GameObject;
class LineRenderer;
class MatchingControllerBase;
class World;

// What the two matching scenes are built from alike: the board's six slots in their rows and columns, the
// drawn line under the tiles, and the sparkle that burns a joined line away.

// Adds the six slots and wires them into the controller: letters "left1" to "left3" in the left column,
// pictures "right1" to "right3" in the right one, from the top row down. Each slot is its letter or picture
// (a face of faceSize, filled in by the controller) on a soft tile of tileSize; finish is given every slot
// as it is made, for what one activity adds to its slots.
void AddMatchingSlots(World& world, MatchingControllerBase& controller, float tileSize, float faceSize,
                      const std::function<void(GameObject*)>& finish = nullptr);
// A line object "Line" of the given width, drawn under the tiles so that it runs from tile edge to tile
// edge; hands back its drawer for the activity's own look.
LineRenderer* MakeMatchingLine(float width);
// A sparkle "Sparkle": golden sparks turning pink as they fade, bright against the pale sky.
GameObject* MakeMatchingSparkle();
// Spoken help on a matching board, when it is on: the instruction on the first board of a visit and again
// after a quiet while, and after two missed lines the start's partner pulses. Null when spoken help is off.
SpokenGuide* AddMatchingGuide(World& world, MatchingControllerBase& controller, const std::string& activity,
                              const std::string& instructionPath);

}  // namespace lg
