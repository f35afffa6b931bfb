#include "shell/SettingsController.h"

#include "data/DataFeed.h"
#include "platform/AudioSource.h"
#include "platform/Toggle.h"
#include "platform/Tween.h"
#include "shell/SharedPrefSettings.h"

namespace lg {

void SettingsController::PlaySound() {
    if (audioSource) audioSource->PlayOneShot(audioclip);
}

void SettingsController::Awake() {
    // A group switches the capitals toggle whichever toggle is tapped; the panel's own setting of the
    // toggles as it opens is no choice.
    if (UpperCaseButton)
        UpperCaseButton->AddListener([this](bool upperCase) {
            if (settingsCanvas && settingsCanvas->ActiveSelf())
                SharedPrefSettings::StoreLetterCase(upperCase);
        });
}

void SettingsController::ShowSettings() {
    if (UpperCaseButton) UpperCaseButton->SetIsOn(DataFeed::isUpperCase);
    if (LowerCaseButton) LowerCaseButton->SetIsOn(!DataFeed::isUpperCase);
    PlaySound();
    if (!settingsCanvas) return;
    if (GameObject* bg = settingsCanvas->FindChild("bg")) {
        // A panel opened again while it still grows starts over, towards its own scale.
        if (Tweener::Active().Count(bg->Id()) > 0) {
            Tweener::Active().Kill(bg->Id());
            bg->localScale = bgScale;
        } else {
            bgScale = bg->localScale;
        }
        ScaleFrom(bg, glm::vec3(0.0f), 0.5);
    }
    settingsCanvas->SetActive(true);
}

void SettingsController::HideSettings() {
    PlaySound();
    ApplySettings();
    if (settingsCanvas) settingsCanvas->SetActive(false);
}

void SettingsController::ApplySettings() {
    if (UpperCaseButton) DataFeed::isUpperCase = UpperCaseButton->IsOn();
    SharedPrefSettings::SetSharedPrefs();
}

}  // namespace lg
