#pragma once
#include "platform/Component.h"

namespace lg {

// Start-up, once per launch: marks the run as started, keeps the shared voice alive for the whole run, builds
// the phonics table, reads the letter-case preference and opens the main menu. A launch scene whose name
// holds "pre" is sent on to "InitializingScene" first.
class InitializingScript : public Component {
  public:
    // The object carrying the shared voice (AudioObjectScript).
    GameObject* audioObject = nullptr;

    void Start() override;
};

}  // namespace lg
