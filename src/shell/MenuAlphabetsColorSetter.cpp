/*
 * Draws one random colour for the whole set of letters, then rewrites each text through
 * InShownCase; the case pass can run alone later and leaves the colour as drawn.
 */
#include "shell/MenuAlphabetsColorSetter.h"

#include "data/DataFeed.h"
#include "data/LetterCase.h"
#include "platform/Random.h"
#include "platform/Text.h"

namespace lg {

void MenuAlphabetsColorSetter::Start() {
    const glm::vec4& color =
        DataFeed::colors[static_cast<size_t>(Random::Range(0, static_cast<int>(DataFeed::colors.size())))];
    for (Text* letter : alphabets)
        if (letter) letter->color = color;
    ShowLetterCase();
}

void MenuAlphabetsColorSetter::ShowLetterCase() {
    for (Text* letter : alphabets) {
        if (!letter) continue;
        letter->text = InShownCase(letter->text);
    }
}

}  // namespace lg
