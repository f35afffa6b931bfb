#pragma once
#include "platform/Component.h"

namespace lg {

class MatchingControllerFreeLine;

// A slot of free-line matching that speaks when touched: a letter slot its phonic sound, a picture slot its
// word. A press counts, so the press that starts a line is heard at once. Quiet once the board is done.
class MatchingObjectScript : public Component {
  public:
    MatchingControllerFreeLine* controller = nullptr;  // the one on the main camera
    bool isLeftObject = false;                         // the object's name contains "left"
    int index = -1;                                    // the slot number at the end of the object's name

    void Start() override;
    void OnPointerDown(const PointerEvent& event) override;
};

}  // namespace lg
