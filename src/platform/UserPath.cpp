/*
 * Builds the path as text and creates no folder: with HOME at /home/u, fallback .config, folder
 * game and file save, an unset or relative variable gives /home/u/.config/game/save.
 */
#include "platform/UserPath.h"

#include <cstdlib>

namespace lg {

std::string UserPath(const char* variable, std::string_view homeFallback, std::string_view folder,
                     std::string_view file) {
    const std::string inFolder = "/" + std::string(folder) + "/" + std::string(file);
    const char* base = std::getenv(variable);
    if (base && base[0] == '/') return std::string(base) + inFolder;
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return std::string(home) + "/" + std::string(homeFallback) + inFolder;
    return "";
}

}  // namespace lg
