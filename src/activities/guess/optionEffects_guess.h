#pragma once
#include "platform/Component.h"

namespace lg {

// Makes an option picture pop in from nothing when its board is shown.
class optionEffects_guess : public Component {
  public:
    void Awake() override;
    void Start() override;
};

}  // namespace lg
