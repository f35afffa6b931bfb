#pragma once
#include <glm/glm.hpp>

#include "platform/Assets.h"
#include "platform/Component.h"

namespace lg {

class AudioSource;
class SortingController;

// A picture of the shelf-sorting turn: while it is held it follows the finger (or the mouse) that picked it
// up, and when that finger lets go it is judged against the shelf it was dropped on. Right: it goes to that
// shelf's next free place at half size and can no longer be picked up. Wrong: an encouragement, and it glides
// back. Let go still in the picture row, or by no shelf, it glides back in silence. Other fingers (a second
// hand, a resting palm) neither move it nor let it go. Taking hold of it pops.
class drag_me : public Component {
  public:
    // True while the picture is held.
    bool clicked = false;
    // Where the picture returns to after a wrong drop: its resting place, later its place on the shelf.
    glm::vec3 initialPos{0.0f};
    // A phone or tablet (fingers and the mouse are followed alike).
    bool isTouchDevice = false;
    // The finger (or the mouse, 0) holding the picture, while it is held.
    int dragPointer = -1;
    // The turn's controller, on the main camera.
    SortingController* controllerScript = nullptr;
    // Where and what a picture taken hold of plays (a soft pop), so that every touch is heard.
    AudioSource* pickSource = nullptr;
    ClipRef pickClip;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnPointerDown(const PointerEvent& data) override;
    void OnPointerUp(const PointerEvent& data) override;

    // Notes the picture's present position as its resting place.
    void TakeInitialPos();
    // Puts the picture under the pointer, at its own depth.
    void DragMe();
    // The shelf nearest to a point among the shelves whose hit areas lie within 2 units of it, or null:
    // nothing else (the options bar's buttons, the other pictures) counts as a place to drop on.
    GameObject* FindAt(const glm::vec3& position) const;
    // True when a point still lies in the row the picture was picked up from.
    bool InPictureRow(const glm::vec3& position) const;

  private:
    // Glides the picture to the first free place of the shelf it was sorted onto, shrinking it to half.
    Routine MoveObjectToShelf();
    // Sends the picture back to its resting place.
    void GlideBack();
};

}  // namespace lg
