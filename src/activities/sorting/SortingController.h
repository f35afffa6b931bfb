#pragma once
#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/table/DataRow.h"

namespace lg {

class AudioObjectScript;
class Text;
class TurnCelebration;

// Shelf sorting: three shelves carry three letters and nine pictures (eight when x is among them) wait below,
// three for each letter. A picture dropped on its own shelf goes to the shelf's next free place and a waiting
// picture takes its spot; when every picture is sorted the view shakes, the pictures pulse, the child is
// praised and one of the two shelf scenes opens with new letters. Sits on the main camera.
class SortingController : public Component {
  public:
    // The pictures; entries 0 to 4 start in view, 5 to 8 wait out of sight until called in.
    std::array<GameObject*, 9> targetObjetcs{};
    // The shelf letters, top to bottom; each label sits on its shelf.
    std::array<Text*, 3> phonics{};
    // The free places of each shelf, used from the front (left to right).
    std::vector<glm::vec3> topPositions;
    std::vector<glm::vec3> middlePositions;
    std::vector<glm::vec3> bottomPositions;
    // Pictures still to sort, pictures in this turn (9 or 8) and pictures sorted so far.
    int targetCount = 9;
    int totalTargets = 9;
    int objectsSnapped = 0;
    // Where the picture sorted last came from, and the name of the shelf that took it.
    glm::vec3 currentVacantPos{0.0f};
    std::string currentShelf = "top";
    // The words of the turn, three per letter in shelf order.
    std::vector<DataRow> objectDataRows;
    // The shared praise and encouragement voice; absent when the run has none.
    AudioObjectScript* audioScript = nullptr;
    // The sparkles over the filled shelves at the end of a turn (may be null).
    TurnCelebration* celebration = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;

    // After a right drop: brings the next waiting picture to the place the sorted one left.
    void MoveNextTargetObject();
    // The free places of a shelf by its name, or null for a name that is no shelf.
    std::vector<glm::vec3>* PlacesOf(const std::string& shelf);

  private:
    // Three different letters from the run's shelf-sorting pool onto the labels.
    void PopulatePhonics();
    // Up to three words for each letter, shuffled over the pictures.
    void PopulateObjects();
    // The end of the turn: praise, shake, pulse, and the next shelf scene.
    Routine ReloadLevel();
};

}  // namespace lg
