#pragma once
#include <functional>

#include <glm/glm.hpp>

#include "platform/Assets.h"
#include "platform/Component.h"

namespace lg {

class AudioSource;
class Toggle;

// The settings panel: capitals (ABC) or small letters (abc), and spoken help on or off. It opens on the
// stored choices. A choice takes effect and is stored as it is made, so that it holds after a restart
// whatever ends the run (the quit dialog, the window closed), and the screen behind shows it at once through
// onApplied; closing the panel applies and stores them once more.
class SettingsController : public Component {
  public:
    GameObject* settingsCanvas = nullptr;  // the panel; its child "bg" grows in as it opens
    AudioSource* audioSource = nullptr;
    ClipRef audioclip;  // the click
    Toggle* UpperCaseButton = nullptr;
    Toggle* LowerCaseButton = nullptr;
    Toggle* SpokenHelpButton = nullptr;
    // Called after every apply, for the screen behind the panel to show the choice.
    std::function<void()> onApplied;

    // Sets the toggles to the current choice, clicks, grows the panel in and shows it.
    void ShowSettings();
    // Clicks, applies the choice and hides the panel.
    void HideSettings();
    // Takes the capitals toggle as the letter case and the speaker toggle as spoken help, and stores them.
    void ApplySettings();
    // A toggle was switched: applies the choice, unless the panel is setting its toggles as it opens.
    void ChoiceMade();
    // True while the panel shows.
    bool IsShowing() const;

  private:
    void PlaySound();

    glm::vec3 bgScale{1.0f};
    bool settingUp = false;  // the panel's own scale, which it grows to
};

}  // namespace lg
