#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/Easing.h"
#include "platform/World.h"
#include "platform/table/DataRow.h"

namespace lg {

class LineRenderer;
class ParticleSystem;

// What the two matching controllers have in common: the board of three letters and three pictures, the
// pairs joined so far, the line being drawn, and the steps both activities take alike (reading the finger,
// finding where a press starts and where a release ends, booking a pair, laying and burning the lines).
// Each activity keeps its own frame step, look and sounds, and calls these steps from its own operations.
class MatchingControllerBase : public Component {
  public:
    // Wired by the scene.
    std::array<GameObject*, 3> leftObjects{};   // letter slots "left1" to "left3"; slot i shows letter i
    std::array<GameObject*, 3> rightObjects{};  // picture slots "right1" to "right3"
    Template lineTemplate;                      // makes one line object (with a LineRenderer) per attempt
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
    bool isTouchDevice = false;   // a phone or tablet (every pointer is followed alike, finger or mouse)
    int linePointer = -1;         // the finger (or the mouse, 0) that draws the current line
    int pressPointer = -1;        // the finger of this frame's press
    glm::vec3 pos1{0.0f};         // the current line's start, on the centre of its slot
    glm::vec3 pos2{0.0f};         // and its end
    std::array<ParticleSystem*, 3> sparklesPs{};

  protected:
    // Notes whether this is a phone or tablet; no line is out yet.
    void ChooseInput();
    // Every slot waits for its pair: the letters, then the pictures, in scene order.
    void ListUnpairedSlots();
    // Chooses one word for each of the board's letters into objectDataRows, and hands the rows back in a
    // random order, one for each picture slot in turn: the pictures are shuffled, the letters are not.
    std::vector<DataRow> ChoosePictureRows();

    // Every finger is its own pointer, and the mouse is one more: a line follows the pointer that started it,
    // and other fingers (a second hand, a resting palm) neither move it nor end it.
    // The screen position (z = 0) of the pointer drawing the line, else of this frame's press.
    glm::vec3 ScreenInputPosition() const;
    // A pointer went down this frame that may start a line: none is being drawn, or the finger drawing it
    // has left the screen without lifting (a lost touch). Notes it as pressPointer.
    bool InputPressed();
    // The pointer drawing the line lifted this frame.
    bool InputReleased() const;
    // The input in world units, through the scene's main camera: where presses and releases are tested.
    glm::vec3 WorldInputPosition() const;
    // While a line is being drawn and the finger is there, the finger in world units through the camera the
    // controller sits on; the line follows it.
    std::optional<glm::vec2> FingerOnLine() const;

    // Finds the first unpaired slot within reach of a press into sourceObject and sourceIndex.
    bool FindSourceSlot(const glm::vec3& touchedPos);
    // Finds the first other unpaired slot within reach of a release that begins with the source's letter
    // into destinationObject and destinationIndex; a near slot of another letter is passed over.
    bool FindPartnerSlot(const glm::vec3& touchedPos);
    // Takes the pair out of objectList and books it letter first, whichever side the line started on.
    void BookPair();

    // Starts a line object on the source slot (its start at the given depth) and enters Drawing. A line
    // still out from a lost touch is taken away first.
    void StartLine(float depth);
    // Lays the current line straight between the two slots' centres, keeps it with the pair's lines and
    // lets go of it.
    void FixLine(float depth);
    // Takes the current line away after a miss (recorded as a wrong answer when let go on another slot).
    void DropLine();
    // Tells spoken help of a line let go away from its start and not on a partner (a tap on a slot is none).
    void NoteMissedLine();

    // Sets a sparkle off at the start of each joined line, to run along it in 2 seconds.
    void LaunchSparkles(float depth);
    // Puts each line's start on its sparkle, so that the line burns away behind it.
    void MoveLineStartsOntoSparkles(float depth);
    // Stops the sparkles and hides the burnt lines.
    void EndSparkles();
    // Slides pair i together in 1 second: the letter to x = -2, the picture to pictureX, both at the
    // letter's height.
    void SlidePairTogether(size_t i, float pictureX, Ease ease);
};

}  // namespace lg
