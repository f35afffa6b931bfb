/*
 * Judges touches on a Guess board and plays its reaction. Start finds the controller and hooks up
 * the button; a touch then goes to PlayOnClick, which reports it and either hands the board to the
 * controller or starts its fall. Both ways of falling set dropped, so the controller's later Drop
 * leaves a board alone that was touched by mistake.
 */
#include "activities/guess/ObjectEffects_Guess.h"

#include "activities/guess/GuessController_DB.h"
#include "data/DataFeed.h"
#include "platform/Button.h"
#include "platform/Resources.h"
#include "platform/SpriteRenderer.h"
#include "platform/Tween.h"
#include "shell/SpokenGuide.h"

namespace lg {

void ObjectEffects_Guess::Awake() {
    if (auto* picture = gameObject->GetComponent<SpriteRenderer>()) picture->SetEnabled(false);
}

void ObjectEffects_Guess::Start() {
    guessControllerScript = controllerScriptObj->GetComponent<GuessController_DB>();
    // ImgScale is static, so all boards share this one value.
    ImgScale = DataFeed::optionScale;
    if (gameObject->name != "question")
        if (auto* button = gameObject->GetComponent<Button>()) button->AddListener([this] { PlayOnClick(); });
    if (auto* picture = gameObject->GetComponent<SpriteRenderer>()) picture->SetEnabled(true);
}

void ObjectEffects_Guess::PlayOnClick() {
    // Once the right board is touched the turn is decided; later touches would only disturb its ending.
    if (guessControllerScript && guessControllerScript->TurnOver()) return;
    if (guessControllerScript) guessControllerScript->RecordAnswer(gameObject->name == "correct");
    if (gameObject->name == "correct") {
        guessControllerScript->GameComplete(gameObject);
        return;
    }
    SpokenGuide::NoteMiss(gameObject);
    audioclip = Resources::LoadClip("wrong");
    audioSource->PlayOneShot(audioclip);
    StartRoutine(DropMe());
    dropped = true;
}

// The fall starts after 0.75 seconds, while the one-second shake still has a quarter of a second
// to run.
Routine ObjectEffects_Guess::DropMe() {
    audioSource->PlayOneShot(shakeSound);
    ShakeRotation(gameObject, 5.0f, 1.0);
    co_await Wait(0.75);
    audioSource->PlayOneShot(fallSound);
    ScaleTo(gameObject, glm::vec3(0.0f), 1.0).Ease(Ease::OutSine);
}

void ObjectEffects_Guess::Drop() {
    if (dropped) return;
    ScaleTo(gameObject, glm::vec3(0.0f), 1.0).Ease(Ease::OutSine);
    dropped = true;
}

// With ImgScale at 2.0 the picture shrinks to 1.6.
void ObjectEffects_Guess::AnimateObjectIn() {
    ScaleTo(gameObject->FindChild("option"), glm::vec3(ImgScale - 0.4f), 0.5).Ease(Ease::InOutQuart);
}

void ObjectEffects_Guess::AnimateObjectOut() {
    ScaleTo(gameObject->FindChild("option"), glm::vec3(ImgScale), 0.5).Ease(Ease::Spring);
}

}  // namespace lg
