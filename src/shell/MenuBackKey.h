#pragma once
#include "platform/Component.h"

namespace lg {

class MenuButtons;

// The back key on the main menu: it opens the quit dialog, and closes it when it is open.
class MenuBackKey : public Component {
  public:
    MenuButtons* menuButtons = nullptr;

    void Update() override;
};

}  // namespace lg
