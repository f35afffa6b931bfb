#pragma once
#include <string>

#include "platform/Component.h"

namespace lg {

class Text;
class VoiceSortingController;

// Voice sorting's asked letter shown large (spoken help): a child who cannot read the question line still
// sees the letter whose sound is asked. The card shows once the first sound is asked and follows each new
// one, in the letter case chosen.
class QuestionLetter : public Component {
  public:
    VoiceSortingController* controller = nullptr;
    GameObject* card = nullptr;
    Text* letter = nullptr;

    void Update() override;

  private:
    std::string shown;
};

// The letter's font size in pixels of a 720-pixel-high screen: small letters stand over 60 pixels tall.
inline constexpr float kQuestionLetterSize = 150.0f;

}  // namespace lg
