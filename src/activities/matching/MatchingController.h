#pragma once
#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "activities/matching/MatchingControllerBase.h"
#include "platform/Assets.h"

namespace lg {

// Straight-line matching: three capital letters on the left are joined to the three pictures that begin with
// them on the right. The child presses on a letter or a picture and drags; a straight line in one of three
// colours follows the finger and stays when released on the partner. After the third pair sparkles burn the
// lines away, the pairs slide together and the scene reloads with a new board. Sits on the main camera.
class MatchingController : public MatchingControllerBase {
  public:
    // Wired by the scene, with the slots and templates of MatchingControllerBase.
    SpriteRef lineMaterial;  // given to every line

    // Line colours: cyan, blue and green.
    const std::array<glm::vec4, 3> colors = {glm::vec4(0, 1, 1, 1), glm::vec4(0, 0, 1, 1),
                                             glm::vec4(0, 1, 0, 1)};
    std::vector<glm::vec4> colorsList;  // the colours still free
    int colorIndex = 0;                 // the current line's colour, in colorsList
    glm::vec4 c1{1.0f};

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    // The activity's steps; where they are the same as free-line matching's they call the shared ones.
    void PopulateLeftObjects();
    void PopulateRightObjects();
    glm::vec3 GetTouchPosition() const;
    bool TouchBegan();
    bool TouchEnded() const;
    bool TouchedTheSourcePoint(const glm::vec3& touchedPos);
    bool TouchedTheDestinationPpoint(const glm::vec3& touchedPos);
    void CleanUp();
    Routine FinalAnimationRoutine();
    Routine BurnLines();
};

}  // namespace lg
