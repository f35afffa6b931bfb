#pragma once
#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/World.h"
#include "platform/table/DataRow.h"

namespace lg {

class LineRenderer;
class ParticleSystem;

// Straight-line matching: three capital letters on the left are joined to the three pictures that begin with
// them on the right. The child presses on a letter or a picture and drags; a straight line in one of three
// colours follows the finger and stays when released on the partner. After the third pair sparkles burn the
// lines away, the pairs slide together and the scene reloads with a new board. Sits on the main camera.
class MatchingController : public Component {
  public:
    // Wired by the scene.
    std::array<GameObject*, 3> leftObjects{};   // letter slots; slot i shows the board's letter i
    std::array<GameObject*, 3> rightObjects{};  // picture slots
    Template lineTemplate;                      // makes one line object (with a LineRenderer) per attempt
    SpriteRef lineMaterial;                     // given to every line
    Template sparkleTemplate;                   // makes one sparkle (a ParticleSystem) per line at the end

    // The board and the line being drawn; written only by the controller.
    std::array<std::string, 3> phonics;       // the board's letters, lower case
    std::vector<DataRow> objectDataRows;      // the row chosen for each letter, in letter order
    std::vector<GameObject*> objectList;      // slots not yet paired: letters, then pictures, in scene order
    std::vector<GameObject*> finalLeftList;   // the letter of each pair, in completion order
    std::vector<GameObject*> finalRightList;  // the picture of each pair, same order
    std::vector<LineRenderer*> lines;         // the completed lines, same order
    GameObject* sourceObject = nullptr;
    int sourceIndex = -1;
    GameObject* destinationObject = nullptr;
    int destinationIndex = -1;
    GameObject* lineObject = nullptr;  // the line being drawn
    LineRenderer* lineRenderer = nullptr;
    bool isMousePressed = false;  // true while a line is being drawn
    bool isTouchDevice = false;   // follow the first touch rather than the mouse
    glm::vec3 pos1{0.0f};
    glm::vec3 pos2{0.0f};
    // Line colours: cyan, blue and green.
    const std::array<glm::vec4, 3> colors = {glm::vec4(0, 1, 1, 1), glm::vec4(0, 0, 1, 1),
                                             glm::vec4(0, 1, 0, 1)};
    std::vector<glm::vec4> colorsList;  // the colours still free
    int colorIndex = 0;                 // the current line's colour, in colorsList
    glm::vec4 c1{1.0f};
    std::array<ParticleSystem*, 3> sparklesPs{};

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void PopulateLeftObjects();
    void PopulateRightObjects();
    glm::vec3 GetTouchPosition() const;
    bool TouchBegan() const;
    bool TouchEnded() const;
    bool TouchedTheSourcePoint(const glm::vec3& touchedPos);
    bool TouchedTheDestinationPpoint(const glm::vec3& touchedPos);
    void CleanUp();
    Routine FinalAnimationRoutine();
    Routine BurnLines();
    // The input position in world units, through the main camera.
    glm::vec3 TouchWorldPosition() const;
};

}  // namespace lg
