/*
 * Reads the slot's side and number from the object's name once at start, then turns a press into a
 * clip request to the controller.
 */
#include "activities/matching/MatchingObjectScript.h"

#include "activities/matching/MatchingBoard.h"
#include "activities/matching/MatchingControllerFreeLine.h"
#include "platform/Camera.h"

namespace lg {

void MatchingObjectScript::Start() {
    Camera* camera = Camera::Main();
    controller = camera ? camera->gameObject->GetComponent<MatchingControllerFreeLine>() : nullptr;
    isLeftObject = gameObject->name.find("left") != std::string::npos;
    index = SlotNumberOf(gameObject->name);
}

void MatchingObjectScript::OnPointerDown(const PointerEvent&) {
    // Without a main camera the controller is null and presses stay silent.
    if (!controller || controller->gameEnded) return;
    if (isLeftObject)
        controller->PlayPhonicClip(index);
    else
        controller->PlayObjectClip(index);
}

}  // namespace lg
