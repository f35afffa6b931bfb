#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Time.h"

namespace lg {

class AudioSource;

// The main menu's buttons (activities, quit dialog, store link) and the Learn screen's letter chooser. Every
// public operation is bound to a button of a scene.
class MenuButtons : public Component {
  public:
    GameObject* quitCanvas = nullptr;
    GameObject* lettersScreen = nullptr;  // the panel of the 26 letter buttons
    AudioSource* audioSource = nullptr;   // plays the click
    // Objects that start hidden and show 1.5 s after the screen opens, in this order.
    std::vector<GameObject*> buttonObjects;

    void Start() override;

    // Clicks and opens a scene by name, through the sorting rule.
    void LoadScene(const std::string& sceneName);
    void ShowQuitDialog();
    void HideQuitDialog();
    // Clicks and ends the game.
    void Quit();
    // Opens the game's page in the app store (no click); presses again while it opens open no more pages.
    void LoadPlayStore();
    // How long after opening the store page presses on the button open nothing, in seconds.
    static constexpr double storePressPause = 3.0;
    // Clicks, silences the camera's narration and shows the letter chooser.
    void ShowAllLetters();
    // A letter button passes itself: its name "1" to "26" picks the letter, and the screen reloads on it.
    void SetPhonicLetterIndex(GameObject* go);
    // Reloads the screen, which puts every object of it back as it was built.
    void ReloadScene();

  private:
    void PlaySound();
    void EnableButtons();

    ClipRef clickClip;
    std::optional<Ticks> storeOpenedAt;
};

}  // namespace lg
