#include "activities/sorting/QuestionLetter.h"

#include <cctype>

#include "activities/sorting/VoiceSortingController.h"
#include "data/DataFeed.h"
#include "platform/Text.h"
#include "platform/Tween.h"

namespace lg {

void QuestionLetter::Update() {
    if (!controller || !letter || controller->currentQuestion == shown) return;
    shown = controller->currentQuestion;
    std::string text = shown;
    for (char& c : text)
        c = static_cast<char>(DataFeed::isUpperCase ? std::toupper(static_cast<unsigned char>(c))
                                                    : std::tolower(static_cast<unsigned char>(c)));
    letter->text = text;
    if (card && !shown.empty()) {
        card->SetActive(true);
        ScaleFrom(card, glm::vec3(0.0f), 0.4).Ease(Ease::OutBack);
    }
}

}  // namespace lg
