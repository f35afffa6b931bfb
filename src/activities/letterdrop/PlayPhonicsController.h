#pragma once
#include <array>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/table/DataRow.h"

namespace lg {

class TurnCelebration;

class AudioObjectScript;
class SpriteRenderer;
class Text;

// The letter-drop turn: four letters, the picture of a word for each hung on its hanger, and one large letter
// in a colour to drag onto the picture that begins with it.
class PlayPhonicsController : public Component {
  public:
    // The letter indices of this turn that have not been offered for dragging yet; replaced when the scene is
    // made.
    static inline std::vector<int> optionsIndexList;

    Text* draggable = nullptr;
    std::array<SpriteRenderer*, 4> optionImages{};
    // The letter written on each picture once it is matched, index for index with optionImages.
    std::array<Text*, 4> receivingImages{};
    GameObject* fadeObj = nullptr;
    // The colour of the letter being dragged.
    glm::vec4 currentColor{1.0f};
    // The shared praise and encouragement voice; absent when the run has none.
    AudioObjectScript* audioScript = nullptr;
    // The sparkles from the large letter at the end of a turn (may be null).
    TurnCelebration* celebration = nullptr;

    void Awake() override;
    void Start() override;

    // Takes one of the waiting letters at random, gives it a fresh colour among red, orange and pink, shows
    // it on the large letter and removes it from optionsIndexList.
    void OfferLetter(Text* letter);

  private:
    // One word of letter index i that begins with its own letter, chosen at random.
    std::optional<DataRow> GetPlayRow(int i);
};

}  // namespace lg
