#pragma once
#include <string>

namespace lg {

class SpokenGuide;
class World;

// Spoken help for a scene, when the player has it on: an object "SpokenGuide" with its own voice, listening
// to the scene's main camera and the shared praise voice, saying the clip at instructionPath as its
// instruction, and quiet while the quit dialog or the letter chooser shows. Null when spoken help is off: the
// scene then plays as it is, with its own sounds only.
SpokenGuide* AddSpokenGuide(World& world, const std::string& activity, const std::string& instructionPath);

}  // namespace lg
