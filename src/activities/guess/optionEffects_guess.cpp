/*
 * Starts an option picture at zero scale and springs it to the shared option scale in 0.8 seconds.
 */
#include "activities/guess/optionEffects_guess.h"

#include "data/DataFeed.h"
#include "platform/Tween.h"

namespace lg {

void optionEffects_guess::Awake() {
    gameObject->localScale = glm::vec3(0.0f);
}

void optionEffects_guess::Start() {
    ScaleTo(gameObject, glm::vec3(DataFeed::optionScale), 0.8).Ease(Ease::Spring);
}

}  // namespace lg
