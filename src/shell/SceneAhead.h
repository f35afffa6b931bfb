#pragma once
#include <string>

#include "platform/Component.h"

namespace lg {

// On what opens a scene when tapped: a press starts making the scene's pictures ahead, so that the tenth of
// a second a child's finger rests before the release is spent on them rather than on the scene's first frame.
class SceneAhead : public Component {
  public:
    std::string sceneName;

    void OnPointerDown(const PointerEvent&) override;
};

}  // namespace lg
