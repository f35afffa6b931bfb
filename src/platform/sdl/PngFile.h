#pragma once
#include <string>

struct SDL_Surface;

namespace lg {

// Writes a surface as a PNG file: encoded in memory first, so that a full disk or a failed close is seen
// and leaves no partial file. False, with why, when it cannot.
bool SavePngFile(SDL_Surface* surface, const std::string& file, std::string& why);

}  // namespace lg
