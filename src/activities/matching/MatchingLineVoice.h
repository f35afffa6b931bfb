#pragma once
#include <cstddef>

#include "platform/Component.h"

namespace lg {

class AudioSource;
class MatchingControllerBase;

// Straight-line matching's voice (spoken help), as free-line matching speaks: a press that starts a line says
// the slot (a letter its sound, a picture its word), and a joined pair says the partner (a letter its name, a
// picture its word); the board done, the child is praised as the sparkles set off. Sits beside the controller
// and watches its line and its pairs.
class MatchingLineVoice : public Component {
  public:
    MatchingControllerBase* controller = nullptr;
    AudioSource* audioSource = nullptr;

    void Update() override;

  private:
    void Say(const GameObject* slot, bool asPartner);

    bool drawing = false;
    std::size_t pairs = 0;
};

}  // namespace lg
