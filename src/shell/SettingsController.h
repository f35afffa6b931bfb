#pragma once
#include <glm/glm.hpp>

#include "platform/Assets.h"
#include "platform/Component.h"

namespace lg {

class AudioSource;
class Toggle;

// The settings panel: capitals (ABC) or small letters (abc). It opens on the stored choice. A toggle tapped
// stores the choice at once, so that it holds after a restart whatever ends the run (the quit dialog, the
// window closed); the screens built next show it once the panel closes.
class SettingsController : public Component {
  public:
    GameObject* settingsCanvas = nullptr;  // the panel; its child "bg" grows in as it opens
    AudioSource* audioSource = nullptr;
    ClipRef audioclip;  // the click
    Toggle* UpperCaseButton = nullptr;
    Toggle* LowerCaseButton = nullptr;

    // Sets the toggles to the current choice, clicks, grows the panel in and shows it.
    void ShowSettings();
    // Clicks, applies the choice and hides the panel.
    void HideSettings();
    // Takes the capitals toggle as the letter case and stores it.
    void ApplySettings();

    void Awake() override;

  private:
    void PlaySound();

    glm::vec3 bgScale{1.0f};  // the panel's own scale, which it grows to
};

}  // namespace lg
