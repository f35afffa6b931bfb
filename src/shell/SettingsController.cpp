/*
 * Moves two choices between the panel's toggles and DataFeed: opening copies them to the toggles,
 * and each apply reads them back, stores them and then calls onApplied.
 */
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

void SettingsController::ShowSettings() {
    settingUp = true;
    if (UpperCaseButton) UpperCaseButton->SetIsOn(DataFeed::isUpperCase);
    if (LowerCaseButton) LowerCaseButton->SetIsOn(!DataFeed::isUpperCase);
    if (SpokenHelpButton) SpokenHelpButton->SetIsOn(DataFeed::spokenHelp);
    settingUp = false;
    PlaySound();
    if (!settingsCanvas) return;
    if (GameObject* bg = settingsCanvas->FindChild("bg")) {
        // A panel opened again while it still grows starts over, towards its own scale.
        if (Tweener::Active().Count(bg->Id()) > 0) {
            // Halfway through its growth the panel holds only a partial scale, so the one saved at
            // the earlier opening is put back first.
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

void SettingsController::ChoiceMade() {
    // While ShowSettings is still setting toggles, applying would read those not yet set and
    // overwrite the current choice.
    if (!settingUp) ApplySettings();
}

bool SettingsController::IsShowing() const {
    return settingsCanvas && settingsCanvas->ActiveSelf();
}

void SettingsController::ApplySettings() {
    // LowerCaseButton is not read, since capitals off already means small letters; a null toggle
    // leaves its setting unchanged.
    if (UpperCaseButton) DataFeed::isUpperCase = UpperCaseButton->IsOn();
    if (SpokenHelpButton) DataFeed::spokenHelp = SpokenHelpButton->IsOn();
    SharedPrefSettings::SetSharedPrefs();
    if (onApplied) onApplied();
}

}  // namespace lg
