/*
 * Polls Escape each frame and acts on one layer per press, testing the quit dialog before the
 * settings panel; without menuButtons it does nothing.
 */
#include "shell/MenuBackKey.h"

#include "platform/Input.h"
#include "shell/MenuButtons.h"
#include "shell/SettingsController.h"

namespace lg {

void MenuBackKey::Update() {
    if (!menuButtons || !Input::GetKeyDown(Key::Escape)) return;
    if (menuButtons->quitCanvas && menuButtons->quitCanvas->ActiveSelf())
        menuButtons->HideQuitDialog();
    else if (settings && settings->IsShowing())
        settings->HideSettings();
    else
        menuButtons->ShowQuitDialog();
}

}  // namespace lg
