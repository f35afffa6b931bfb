#include "activities/sorting/VoiceObjectClick.h"

#include "activities/sorting/VoiceSortingController.h"
#include "platform/Camera.h"
#include "platform/Log.h"

namespace lg {

void VoiceObjectClick::OnPointerUp(const PointerEvent& data) {
    // A tap is a finger lifted on the object it went down on; a small finger may wobble on the way, so a
    // slide that stays on the picture counts as well.
    if (data.hoverObject != gameObject) return;
    Log::Write("Object clicked");
    Camera* camera = Camera::Main();
    auto* controller = camera ? camera->gameObject->GetComponent<VoiceSortingController>() : nullptr;
    if (!controller) return;
    if (gameObject->name.find("speaker") != std::string::npos)
        controller->PlayQuestion();
    else
        controller->CheckForAnswer(gameObject);
}

}  // namespace lg
