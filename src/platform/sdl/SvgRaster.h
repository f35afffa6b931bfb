#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

struct SDL_Surface;

namespace lg {

// Rasterises an SVG's source (declared at a size in pixels) to exactly a size, in the screen's pixel format,
// keeping its proportions as SDL_image does. A large raster (a full-screen background) is made in horizontal
// bands on several threads at once, each band the same picture seen through a window of the view box, so
// that a scene's first frame does not wait the whole rasterising on one processor. Null when it cannot.
SDL_Surface* RasteriseSvgSource(const std::string& svg, glm::ivec2 declared, glm::ivec2 size);

// The same in a given number of bands (1: in one piece).
SDL_Surface* RasteriseSvgInBands(const std::string& svg, glm::ivec2 declared, glm::ivec2 size, int bands);

// The same straight into rows of pixels (ARGB8888, pitch bytes a row) of exactly that size, with no picture
// of the whole in between (a texture's own pixels on the CPU); false when it cannot, in bands or in one
// piece of exactly that size (the pixels are then not all written).
bool RasteriseSvgInto(const std::string& svg, glm::ivec2 declared, glm::ivec2 size, int bands, void* pixels,
                      int pitch);

// The same in the bands of BandsFor, on several threads at once, with no picture of the whole: each band's
// rows are handed over (ARGB8888, pitch bytes a row) a few at a time, in order, with the band's number, as
// they are converted from the rasteriser's own, and each band is let go once handed over. The taker is
// called from several threads at once, a band's rows always from the same one. False when the picture is
// not made in bands there, when a band cannot be made, or when the taker says to stop.
using BandTaker = std::function<bool(int band, int top, int rows, const void* pixels, int pitch)>;
bool RasteriseSvgBandByBand(const std::string& svg, glm::ivec2 declared, glm::ivec2 size,
                            const BandTaker& take);

// The bands a raster of that size is made in.
int BandsFor(glm::ivec2 size);

// The pixels (ARGB8888, row by row) of the same, for tests and measuring; empty when it cannot.
std::vector<uint32_t> SvgPixels(const std::string& svg, glm::ivec2 declared, glm::ivec2 size, int bands);

}  // namespace lg
