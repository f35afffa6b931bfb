#pragma once

#include <map>
#include <string>

#include "Clip.h"

// The game's little sounds, synthesised: button clicks, the wrong-answer sound, a board's shake and fall,
// a drop, a pop, a sparkle and the cart driving off. All short and soft, peaking well below full scale.
namespace lg::content {

// Every sound keyed by its path without the ending ("click", "sfx/pop", ...).
std::map<std::string, Clip> MakeSounds();

}  // namespace lg::content
