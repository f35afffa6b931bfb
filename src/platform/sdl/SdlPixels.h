#pragma once
#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace lg {

// The surface in the screen's pixel format (ARGB8888), converted once here so that drawing it never swaps
// colour channels; frees the surface it was given when it converts. Null stays null.
SDL_Surface* ToScreenFormat(SDL_Surface* surface);

// A texture of a surface's pixels, blended and smoothed when scaled. Lockable textures (SDL's streaming
// access) can be read back, which a renderer on the CPU does to turn them once instead of every frame; there
// they cost nothing more, since a texture is a picture in memory either way. A lockable texture of ARGB8888
// pixels may be given another format of the same bytes (format 0: ARGB8888).
SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface, bool lockable, uint32_t format = 0);
// An empty lockable texture as MakeTexture makes them (format 0: ARGB8888), for pixels written straight
// into it.
SDL_Texture* MakeLockableTexture(SDL_Renderer* renderer, int width, int height, uint32_t format = 0);

// A picture's 32-bit pixels as runs of one value along each row (a count, then the value): a background of
// flat shapes and top-to-bottom gradients packs into a few hundred kilobytes instead of megabytes.
std::vector<uint32_t> PackRuns(const SDL_Surface* surface);
// Packs rows of 32-bit pixels (pitch bytes a row) onto the end of runs, as PackRuns packs them.
void AppendRuns(std::vector<uint32_t>& runs, const void* pixels, int pitch, int width, int height);
// Unpacks runs into rows of 32-bit pixels (pitch bytes a row): the first rows they make, as many as given;
// false when they do not make that many.
bool UnpackRunsInto(const std::vector<uint32_t>& runs, int width, int height, void* pixels, int pitch);
// The surface (ARGB8888) of packed runs; null when they do not make that size.
SDL_Surface* UnpackRuns(const std::vector<uint32_t>& runs, int width, int height);
// Unpacks runs into the whole of a lockable texture of that size, straight into its pixels with no picture
// in between; false when they do not make it.
bool WriteRuns(SDL_Texture* texture, const std::vector<uint32_t>& runs, int width, int height);
// Frees a surface, for code that does not see SDL itself.
void FreeSurface(SDL_Surface* surface);

}  // namespace lg

namespace lg {

// Blends one colour (0 to 255 a channel, with its opacity) over a rectangle of a surface of 32-bit pixels,
// ARGB8888 or RGB888, giving exactly the pixels SDL's renderer on the CPU gives for a blended fill, several
// times faster. False, with nothing drawn, for a surface of any other format; the rectangle is clipped to the
// surface.
bool BlendFill(SDL_Surface* surface, int x, int y, int width, int height, uint8_t r, uint8_t g, uint8_t b,
               uint8_t a);

}  // namespace lg
