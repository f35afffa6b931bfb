#include "platform/sdl/SdlDevice.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "platform/Log.h"

namespace lg {

bool SdlDevice::TouchFromEnvironment() {
    const char* value = std::getenv("LG_TOUCH_DEVICE");
    return value && value[0] != '\0' && value[0] != '0';
}

bool SdlDevice::IsPhoneOrTablet() {
    const char* platform = SDL_GetPlatform();
    return std::strcmp(platform, "Android") == 0 || std::strcmp(platform, "iOS") == 0;
}

void SdlDevice::OpenURL(const std::string& url) {
    if (!openLinks) return;
    if (SDL_OpenURL(url.c_str()) != 0) Log::Write("Cannot open " + url + ": " + SDL_GetError());
}

}  // namespace lg
