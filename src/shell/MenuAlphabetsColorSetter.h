#pragma once
#include <vector>

#include "platform/Component.h"

namespace lg {

class Text;

// Gives the menu's decorative letters one random colour between them (white included) and the letter case
// chosen in the settings, as the screen opens and again whenever the choice changes.
class MenuAlphabetsColorSetter : public Component {
  public:
    std::vector<Text*> alphabets;

    void Start() override;
    // Writes the letters in the letter case chosen now.
    void ShowLetterCase();
};

}  // namespace lg
