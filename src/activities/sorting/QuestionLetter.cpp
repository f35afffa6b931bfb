/*
 * Polls the controller's question and redraws only when it differs from the one shown.
 */
#include "activities/sorting/QuestionLetter.h"

#include "activities/sorting/VoiceSortingController.h"
#include "data/LetterCase.h"
#include "platform/Text.h"
#include "platform/Tween.h"

namespace lg {

void QuestionLetter::Update() {
    // Both strings start empty, so nothing happens before the first question.
    if (!controller || !letter || controller->currentQuestion == shown) return;
    shown = controller->currentQuestion;
    letter->text = InShownCase(shown);
    if (card && !shown.empty()) {
        card->SetActive(true);
        ScaleFrom(card, glm::vec3(0.0f), 0.4).Ease(Ease::OutBack);
    }
}

}  // namespace lg
