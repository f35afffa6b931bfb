#pragma once
#include "platform/AudioSource.h"
#include "platform/Component.h"

namespace lg {

// Says what a picture or a line of text stands for when it is pressed, on the scene's main sound source,
// unless that source is already speaking. An object with a one-letter name says the name of the sprite it
// shows (a word picture its word, a letter picture its sound); any other says the clip its text names.
class objectClicked : public Component {
  public:
    void Start() override;
    void OnPointerDown(const PointerEvent& event) override;

  private:
    AudioSource* audioSource = nullptr;
};

}  // namespace lg
