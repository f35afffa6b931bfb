#pragma once
#include "platform/Component.h"

namespace lg {

class MenuButtons;
class SettingsController;

// The back key on the main menu: it closes what lies on top (the quit dialog, else the settings panel, which
// keeps the choice made in it) and with nothing open it opens the quit dialog.
class MenuBackKey : public Component {
  public:
    MenuButtons* menuButtons = nullptr;
    SettingsController* settings = nullptr;

    void Update() override;
};

}  // namespace lg
