#pragma once
#include "platform/Component.h"

namespace lg {

// The menu's way into the two matching activities (no click of its own).
class MenuController : public Component {
  public:
    // Opens free-line matching.
    void LoadFreeineMatching();
    // Opens straight-line matching.
    void LoadStraightlineMatching();
};

}  // namespace lg
