#pragma once
#include "platform/Component.h"

namespace lg {

// Passes touches on a picture, or on the speaker, to the voice-sorting controller on the main camera.
class VoiceObjectClick : public Component {
  public:
    void OnPointerUp(const PointerEvent& data) override;
};

}  // namespace lg
