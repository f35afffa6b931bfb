#include "platform/sdl/SdlDevice.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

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

namespace {

// An executable of this name somewhere on PATH.
bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string_view folders = path ? path : "";
    while (!folders.empty()) {
        std::string_view folder = folders.substr(0, folders.find(':'));
        folders.remove_prefix(std::min(folders.size(), folder.size() + 1));
        if (!folder.empty() && ::access((std::string(folder) + "/" + program).c_str(), X_OK) == 0)
            return true;
    }
    return false;
}

}  // namespace

void SdlDevice::OpenURL(const std::string& url) {
    if (!openLinks) return;
    // On Linux SDL hands the address to xdg-open in a process of its own and never hears whether it started.
    if (std::strcmp(SDL_GetPlatform(), "Linux") == 0 && !OnPath("xdg-open")) {
        Log::Write("Cannot open " + url + ": xdg-open is not installed");
        return;
    }
    if (SDL_OpenURL(url.c_str()) != 0) Log::Write("Cannot open " + url + ": " + SDL_GetError());
}

}  // namespace lg
