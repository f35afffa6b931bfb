#pragma once
#include <string>

#include "platform/Assets.h"
#include "platform/Component.h"

namespace lg {

class AudioSource;

// Scene buttons and the Learn screen's next and previous letter buttons. Its first frame re-arms the entry
// fade, so that the next activity entered from here fades in.
class LoadSceneScript : public Component {
  public:
    AudioSource* audioSource = nullptr;  // plays the click

    void Start() override;

    // Clicks and opens a scene by name, through the sorting rule.
    void LoadScene(const std::string& sceneName);
    // Opens the Learn screen on the current letter (the argument changes nothing).
    void LoadLearnDBScene(int id);
    // Clicks and reloads the screen on the next letter (z wraps to a), without the entry fade.
    void LoadNextScene();
    // Clicks and reloads the screen on the previous letter (a wraps to z), without the entry fade.
    void LoadPrevScene();

  private:
    void PlayClick();
    void ReloadWithoutFade();

    ClipRef clickClip;
};

}  // namespace lg
