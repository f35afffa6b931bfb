#pragma once
#include <set>

#include "platform/Assets.h"
#include "platform/Component.h"

namespace lg {

class AudioSource;
class SortingController;

// Shelf sorting's voice for a right drop (spoken help): the picture that went onto its shelf says its word
// over a soft chime. Sits beside the controller and watches the pictures: a picture sorted onto its shelf
// stops taking touches.
class ShelfDropVoice : public Component {
  public:
    SortingController* controller = nullptr;
    AudioSource* audioSource = nullptr;
    ClipRef chime;

    void Update() override;

  private:
    std::set<ObjectId> sorted;
};

}  // namespace lg
