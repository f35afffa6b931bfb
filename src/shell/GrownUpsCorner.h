#pragma once
#include <glm/glm.hpp>

#include "data/ProgressStore.h"
#include "platform/Assets.h"
#include "platform/Component.h"

namespace lg {

class AudioSource;

// The grown-ups' corner: one child's progress (letters coloured by how well they are known, the words most
// missed, minutes played a day) and what a grown-up can change: whose progress shows, a new child, the
// letters to practise, starting a child's progress again and removing a child. Each change is written at once
// and the screen is built again to show it.
class GrownUpsCorner : public Component {
  public:
    AudioSource* audioSource = nullptr;
    ClipRef click;

    // The child whose progress the corner shows: the one chosen here last, else the child playing.
    static ChildProfile ShownChild();
    // The colour of a letter tile for how well the letter is known.
    static glm::vec4 ColorOf(LetterStanding::Level level);

    void ShowChild(int id);
    void AddChild();
    // Chooses the shown child's letters to practise (0: all 26; n: the first n groups).
    void ChooseLetters(int groups);
    // Forgets the shown child's answers and visits.
    void StartAgain();
    // Removes the shown child, when another child is left to play; the child playing moves to the first
    // child left if it was the one removed.
    void RemoveChild();
    // Back to the menu (the home button, and the back key).
    void GoHome();

    void Update() override;

  private:
    void Rebuild();
    static inline int shownChild = 0;
    static inline const ProgressStore* shownIn = nullptr;  // the store shownChild belongs to
};

}  // namespace lg
