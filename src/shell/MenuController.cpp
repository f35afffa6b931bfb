/*
 * Two button handlers, each of which asks the scene manager for one fixed scene name.
 */
#include "shell/MenuController.h"

#include "platform/Scenes.h"

namespace lg {

void MenuController::LoadFreeineMatching() {
    SceneManager::LoadScene("MatchingFreeLine");
}

void MenuController::LoadStraightlineMatching() {
    SceneManager::LoadScene("MatchingStraightLine");
}

}  // namespace lg
