#pragma once
#include "platform/Assets.h"
#include "platform/AudioSource.h"
#include "platform/Component.h"

namespace lg {

// Makes a button named after a word say it: the button grows in with a spring as the screen starts and says
// its word, and every click dips it, springs it back and says the word again. Its sounds go to the source of
// the scene object "BrambloLogo".
class ObjectEffects_Learn : public Component {
  public:
    // The resting size, and the length in seconds of the grow-in.
    float scale = 0.8f;

    void Awake() override;
    void Start() override;

    // A click: the pulse and the word, however often it comes.
    void PlayOnClick();

  private:
    void AnimateObjectIn();
    void AnimateObjectOut();

    AudioSource* bramblologo = nullptr;
    ClipRef colorAudioclip;
};

}  // namespace lg
