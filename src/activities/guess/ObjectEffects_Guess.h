#pragma once
#include "platform/Assets.h"
#include "platform/AudioSource.h"
#include "platform/Component.h"

namespace lg {

class GuessController_DB;

// The behaviour of one Guess board. A touch is judged by the board's name: the board named "correct" hands
// itself to the controller; any other shakes and falls with three sounds. The controller drops the remaining
// boards after a right answer. On the object named "question" it only hides and shows the picture.
class ObjectEffects_Guess : public Component {
  public:
    // Wired by the scene.
    ClipRef shakeSound;
    ClipRef fallSound;
    AudioSource* audioSource = nullptr;
    GameObject* controllerScriptObj = nullptr;

    GuessController_DB* guessControllerScript = nullptr;
    ClipRef audioclip;     // the clip of the last wrong touch
    bool dropped = false;  // the board has begun to fall

    // Resting scale of an option picture.
    static inline float ImgScale = 2.0f;

    void Awake() override;
    void Start() override;

    // The board was touched.
    void PlayOnClick();
    // Lets the board fall, unless it is falling already. Silent.
    void Drop();
    // Shrinks the option picture a little.
    void AnimateObjectIn();
    // Springs the option picture back to its resting size.
    void AnimateObjectOut();

  private:
    Routine DropMe();
};

}  // namespace lg
