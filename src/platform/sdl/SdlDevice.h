#pragma once
#include <string>

#include "platform/Backend.h"

namespace lg {

// What the machine is, and the few things only it can do. Phones and tablets are touch devices and a
// desktop is not; setting the environment variable LG_TOUCH_DEVICE=1 makes it one, to try the tablet
// behaviour with a mouse.
class SdlDevice : public Device {
  public:
    // openLinks false: addresses are only traced, never opened (headless runs).
    SdlDevice(bool touch, bool openLinks) : touch(touch), openLinks(openLinks) {}

    // True when LG_TOUCH_DEVICE asks to pretend to be a tablet.
    static bool TouchFromEnvironment();
    // True when the game runs on Android or iOS.
    static bool IsPhoneOrTablet();

    bool IsTouchDevice() const override { return touch; }
    void OpenURL(const std::string& url) override;

  private:
    bool touch;
    bool openLinks;
};

}  // namespace lg
