#pragma once
#include <glm/glm.hpp>

#include "platform/Assets.h"
#include "platform/Component.h"

namespace lg {

class AudioSource;
class Toggle;

// The settings panel: capitals (ABC) or small letters (abc). It opens on the stored choice; the toggles alone
// change nothing until the panel closes, which applies and stores the choice for the next screens built.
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

  private:
    void PlaySound();

    glm::vec3 bgScale{1.0f};  // the panel's own scale, which it grows to
};

}  // namespace lg
