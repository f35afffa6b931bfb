#pragma once
#include "platform/Component.h"

namespace lg {

// Marks the root of a screen's flat elements (buttons, pictures, text). Drag copies are made under it so that
// they draw above everything else on it.
class Canvas : public Component {};

}  // namespace lg
