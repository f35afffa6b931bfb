#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/Assets.h"
#include "platform/Component.h"

namespace lg {

class AudioSource;
class Button;

// The small options bar of an activity screen: music on and off, a way home, the quit dialog, and a press
// animation with its sound. The music is the sound source of the object "BackgroungMusic", looked up afresh
// each time, so the bar never keeps a copy of its pause state.
class InGameOptions : public Component {
  public:
    SpriteRef soundOn;   // music button face while the music plays
    SpriteRef soundOff;  // music button face while the music is paused
    Button* musicButton = nullptr;
    GameObject* learnObject = nullptr;  // the element the press animation squeezes
    GameObject* quitCanvas = nullptr;
    // The back key leaves for the menu, except on screens that handle the key themselves.
    bool backKeyToMenu = true;
    // Panels of the screen that the back key closes before it leaves, after the quit dialog, topmost first,
    // each with the way it closes.
    struct Panel {
        GameObject* panel = nullptr;
        std::function<void()> close;
    };
    std::vector<Panel> panels;

    void Start() override;
    void Update() override;

    // Pauses the music when it plays, resumes it where it was paused otherwise, with the matching face.
    void ToggleVolume();
    // Opens a scene by name at once (no click, no sorting rule).
    void LoadScene(const std::string& sceneName);
    void ShowQuitDialog();
    void HideQuitDialog();
    // Ends the game.
    void Quit();
    // Squeezes learnObject, plays the bar's press sound and springs it back.
    void PlayOnClick();

  private:
    void AnimateObjectIn();
    void AnimateObjectOut();
    void ShowFace(const SpriteRef& face);
    AudioSource* Music();

    bool reportedNoMusic = false;
};

}  // namespace lg
