/*
 * On pointer down, hands sceneName to the world's scenes as the one to anticipate.
 */
#include "shell/SceneAhead.h"

#include "platform/Object.h"
#include "platform/Scenes.h"
#include "platform/World.h"

namespace lg {

void SceneAhead::OnPointerDown(const PointerEvent&) {
    gameObject->GetWorld().Scenes().Anticipate(sceneName);
}

}  // namespace lg
