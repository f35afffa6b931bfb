/*
 * Finds the parts of the letter-drop screen by object name and plays it through simulated drags.
 * No helper caches an object: each looks it up again, so it still works after the screen is
 * reopened. The lookups build on one another, from picture to sprite name to first letter, and
 * pass a missing object on as null, an empty word or -1.
 */
#include "LetterDropTest.h"

#include "activities/letterdrop/PlayPhonicsController.h"
#include "data/DataFeed.h"
#include "platform/SpriteRenderer.h"
#include "platform/table/TextCase.h"

namespace lg {

bool SameColor(const glm::vec4& a, const glm::vec4& b) {
    // Each channel, alpha included, must differ by less than 0.00001.
    return glm::all(glm::lessThan(glm::abs(a - b), glm::vec4(1e-5f)));
}

bool IsLetterColor(const glm::vec4& c) {
    return SameColor(c, DataFeed::colors[0]) || SameColor(c, DataFeed::colors[1]) ||
           SameColor(c, DataFeed::colors[2]);
}

void LetterDropTest::OpenLetterDrop(bool upperCase) {
    Launch();
    DataFeed::isUpperCase = upperCase;
    Game().Open("LetterDrop");
}

GameObject* LetterDropTest::LetterObject() const {
    return game->Find("Letter");
}

Text* LetterDropTest::Letter() const {
    GameObject* letter = LetterObject();
    return letter ? letter->GetComponent<Text>() : nullptr;
}

GameObject* LetterDropTest::Picture(int k) const {
    // Hangers count from 0 but their objects from 1: k = 0 finds "Picture1".
    return game->Find("Picture" + std::to_string(k + 1));
}

DropMe* LetterDropTest::Drop(int k) const {
    GameObject* picture = Picture(k);
    return picture ? picture->GetComponent<DropMe>() : nullptr;
}

Text* LetterDropTest::Receiving(int k) const {
    DropMe* drop = Drop(k);
    return drop ? drop->receivingText : nullptr;
}

std::string LetterDropTest::Word(int k) const {
    GameObject* picture = Picture(k);
    auto* image = picture ? picture->GetComponent<SpriteRenderer>() : nullptr;
    return image ? image->SpriteName() : std::string();
}

int LetterDropTest::PictureOf(const std::string& letter) const {
    // Without the check for an empty word, a bare hanger would match an empty letter.
    for (int k = 0; k < 4; ++k)
        if (!Word(k).empty() && EqualsIgnoreCase(Word(k).substr(0, 1), letter)) return k;
    return -1;
}

int LetterDropTest::WrongPictureFor(const std::string& letter) const {
    int right = PictureOf(letter);
    // A right picture of 1, 2, 3 or -1 gives 0; only 0 gives 1.
    return right == 0 ? 1 : 0;
}

void LetterDropTest::DragLetterTo(glm::vec2 screen, int pointer) {
    game->Drag(game->ScreenOf(LetterObject()), screen, 10, pointer);
}

void LetterDropTest::DropLetterOn(int k, int pointer) {
    DragLetterTo(game->ScreenOf(Picture(k)), pointer);
}

int LetterDropTest::DropRight() {
    // Worked out before the drop, because a right drop puts the next letter on screen.
    int k = PictureOf(Letter()->text);
    if (k >= 0) DropLetterOn(k);
    return k;
}

std::vector<PlayRecord> LetterDropTest::Heard(const std::string& prefix, double since) const {
    std::vector<PlayRecord> found;
    // The slack keeps a clip that started exactly at the given time.
    for (const PlayRecord& r : game->Plays())
        if (r.time >= since - 1e-9 && r.path.rfind(prefix, 0) == 0) found.push_back(r);
    return found;
}

std::vector<GameObject*> LetterDropTest::Icons() const {
    std::vector<GameObject*> icons;
    if (GameObject* canvas = game->Find("Canvas"))
        for (GameObject* child : canvas->Children())
            if (child->name == "icon" && !child->IsDestroyed()) icons.push_back(child);
    return icons;
}

}  // namespace lg
