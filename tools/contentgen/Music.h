#pragma once

#include "Clip.h"

// The garden tune: a calm kalimba melody over soft pads and a round bass, 16 bars that loop seamlessly.
namespace lg::content {

Clip MakeGardenTune();

}  // namespace lg::content
