#include "platform/sdl/SvgRaster.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/SvgTag.h"
#include "platform/sdl/SdlPixels.h"

namespace lg {
namespace {

// Rasters larger than this many pixels are made in bands, one band for about this many pixels.
constexpr int64_t kBandPixels = 128 * 1024;
constexpr int kMostBands = 8;

// The rasteriser's own pixels, in its channel order.
SDL_Surface* RasteriseAsIs(const std::string& svg, glm::ivec2 size) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, size.x, size.y);
    SDL_RWclose(rw);
    return surface;
}

SDL_Surface* RasteriseWhole(const std::string& svg, glm::ivec2 size) {
    // The rasteriser writes its pixels in another channel order than the screen's: converted once here.
    return ToScreenFormat(RasteriseAsIs(svg, size));
}

// A length in plain pixels ("1920" or "1920px"); false for other units and percentages.
bool PlainLength(const std::string& text, double& value) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || !(value > 0.0)) return false;
    std::string rest(end);
    return rest.empty() || rest == "px";
}

// The source with the root's size and view box set to one band of rows of the picture, [top, bottom) of
// height rows; empty when the root cannot be read that way (then the picture is made in one piece).
std::string BandSource(const std::string& svg, glm::ivec2 declared, int top, int bottom, int height) {
    std::string_view root = SvgRootTag(svg);
    if (root.empty()) return "";
    size_t begin = static_cast<size_t>(root.data() - svg.data()), end = begin + root.size();
    // A tag that never closes is left to the rasteriser whole.
    if (end >= svg.size()) return "";
    std::string tag(root);
    double vx = 0.0, vy = 0.0, vw = declared.x, vh = declared.y;
    if (std::optional<TagAttribute> viewBox = ReadTagAttribute(tag, "viewBox")) {
        for (char& c : viewBox->value)
            if (c == ',') c = ' ';
        if (std::sscanf(viewBox->value.c_str(), "%lf %lf %lf %lf", &vx, &vy, &vw, &vh) != 4 || !(vw > 0) ||
            !(vh > 0))
            return "";
        tag.erase(viewBox->from, viewBox->to - viewBox->from);
    }
    // A picture whose view box has other proportions than its size is centred in it: not cut into bands.
    if (std::abs(vw / vh - static_cast<double>(declared.x) / declared.y) > 1e-6) return "";
    if (std::optional<TagAttribute> aspect = ReadTagAttribute(tag, "preserveAspectRatio"))
        tag.erase(aspect->from, aspect->to - aspect->from);
    for (const char* name : {"width", "height"}) {
        std::optional<TagAttribute> side = ReadTagAttribute(tag, name);
        double length = 0.0;
        if (!side || !PlainLength(side->value, length)) return "";
        tag.erase(side->from, side->to - side->from);
    }
    double rows = bottom - top;
    char attributes[256];
    std::snprintf(attributes, sizeof attributes,
                  " width=\"%.9g\" height=\"%.9g\" viewBox=\"%.9g %.9g %.9g %.9g\"",
                  static_cast<double>(declared.x), declared.y * rows / height, vx, vy + vh * top / height, vw,
                  vh * rows / height);
    if (!tag.empty() && tag.back() == '/') tag.pop_back();
    return svg.substr(0, begin) + tag + attributes + svg.substr(end);
}

}  // namespace

namespace {

// Makes every band at once, band 0 on this thread and each other on a thread of its own; true when every
// band was made.
bool OnEveryBand(int bands, const std::function<bool(size_t)>& band) {
    std::vector<char> made(static_cast<size_t>(bands), 0);
    std::vector<std::thread> workers;
    for (size_t i = 1; i < static_cast<size_t>(bands); ++i)
        workers.emplace_back([&, i] { made[i] = band(i); });
    made[0] = band(0);
    for (std::thread& worker : workers) worker.join();
    return std::find(made.begin(), made.end(), 0) == made.end();
}

// A piece the rasteriser made, converted into rows of pixels of the screen's format (ARGB8888): its first
// rows of the width. False when it is missing or too small.
bool CopyPiece(SDL_Surface* piece, int width, int rows, uint8_t* to, int pitch) {
    return piece && piece->w == width && piece->h >= rows &&
           SDL_ConvertPixels(width, rows, piece->format->format, piece->pixels, piece->pitch,
                             SDL_PIXELFORMAT_ARGB8888, to, pitch) == 0;
}

// The first row of each band of a picture of that height and one past the last, and each band's source;
// fewer sources than bands when the picture cannot be cut into them.
void CutIntoBands(const std::string& svg, glm::ivec2 declared, glm::ivec2 size, int bands,
                  std::vector<int>& tops, std::vector<std::string>& sources) {
    tops.resize(static_cast<size_t>(bands) + 1);
    for (int b = 0; b <= bands; ++b)
        tops[static_cast<size_t>(b)] = static_cast<int>(int64_t{size.y} * b / bands);
    for (int b = 0; b < bands && bands > 1 && declared.x > 0 && declared.y > 0; ++b) {
        auto i = static_cast<size_t>(b);
        sources.push_back(BandSource(svg, declared, tops[i], tops[i + 1], size.y));
        if (sources.back().empty()) break;
    }
}

}  // namespace

bool RasteriseSvgInto(const std::string& svg, glm::ivec2 declared, glm::ivec2 size, int bands, void* pixels,
                      int pitch) {
    if (!pixels || size.x < 1 || size.y < 1) return false;
    auto* rows = static_cast<uint8_t*>(pixels);
    bands = std::clamp(bands, 1, size.y);
    std::vector<std::string> sources;
    std::vector<int> tops;
    CutIntoBands(svg, declared, size, bands, tops, sources);
    if (sources.size() != static_cast<size_t>(bands) || bands == 1) {
        // In one piece: the rasteriser's size must be the one asked for.
        SDL_Surface* piece = RasteriseAsIs(svg, size);
        bool copied = piece && piece->h == size.y && CopyPiece(piece, size.x, size.y, rows, pitch);
        if (piece) SDL_FreeSurface(piece);
        return copied;
    }
    // Each band is copied in as soon as it is made and let go at once, converted to the screen's channel
    // order as it goes: the bands are not held beside the whole picture. The rasteriser rounds a band's
    // height from its view box and may hand back a row more than asked for: exactly the band's own rows
    // are copied.
    auto band = [&](size_t i) {
        int height = tops[i + 1] - tops[i];
        SDL_Surface* piece = RasteriseAsIs(sources[i], {size.x, height});
        bool copied = CopyPiece(piece, size.x, height, rows + static_cast<ptrdiff_t>(tops[i]) * pitch, pitch);
        if (piece) SDL_FreeSurface(piece);
        return copied;
    };
    return OnEveryBand(bands, band);
}

bool RasteriseSvgBandByBand(const std::string& svg, glm::ivec2 declared, glm::ivec2 size,
                            const BandTaker& take) {
    if (size.x < 1 || size.y < 1) return false;
    int bands = std::clamp(BandsFor(size), 1, size.y);
    std::vector<std::string> sources;
    std::vector<int> tops;
    CutIntoBands(svg, declared, size, bands, tops, sources);
    if (bands == 1 || sources.size() != static_cast<size_t>(bands)) return false;
    // Rows converted at a time: a few kilobytes beside each band.
    constexpr int kRows = 8;
    const int pitch = size.x * 4;
    auto band = [&](size_t i) {
        int height = tops[i + 1] - tops[i];
        SDL_Surface* piece = RasteriseAsIs(sources[i], {size.x, height});
        bool whole = piece && piece->w == size.x && piece->h >= height;
        std::vector<uint8_t> rows;
        for (int y = 0; whole && y < height; y += kRows) {
            int count = std::min(kRows, height - y);
            rows.resize(static_cast<size_t>(count) * pitch);
            whole = SDL_ConvertPixels(
                        size.x, count, piece->format->format,
                        static_cast<const uint8_t*>(piece->pixels) + static_cast<ptrdiff_t>(y) * piece->pitch,
                        piece->pitch, SDL_PIXELFORMAT_ARGB8888, rows.data(), pitch) == 0 &&
                    take(static_cast<int>(i), tops[i] + y, count, rows.data(), pitch);
        }
        if (piece) SDL_FreeSurface(piece);
        return whole;
    };
    return OnEveryBand(bands, band);
}

int BandsFor(glm::ivec2 size) {
    int64_t area = int64_t{size.x} * size.y;
    int processors = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return std::max(1, static_cast<int>(std::min<int64_t>({area / kBandPixels, kMostBands, processors})));
}

SDL_Surface* RasteriseSvgInBands(const std::string& svg, glm::ivec2 declared, glm::ivec2 size, int bands) {
    bands = std::clamp(bands, 1, std::max(1, size.y));
    if (bands == 1 || declared.x <= 0 || declared.y <= 0) return RasteriseWhole(svg, size);
    SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
    if (whole && RasteriseSvgInto(svg, declared, size, bands, whole->pixels, whole->pitch)) return whole;
    // A picture whose bands cannot be made, or came back short, is made in one piece.
    if (whole) SDL_FreeSurface(whole);
    return RasteriseWhole(svg, size);
}

SDL_Surface* RasteriseSvgSource(const std::string& svg, glm::ivec2 declared, glm::ivec2 size) {
    return RasteriseSvgInBands(svg, declared, size, BandsFor(size));
}

std::vector<uint32_t> SvgPixels(const std::string& svg, glm::ivec2 declared, glm::ivec2 size, int bands) {
    SDL_Surface* surface = RasteriseSvgInBands(svg, declared, size, bands);
    std::vector<uint32_t> pixels;
    if (!surface) return pixels;
    pixels.resize(static_cast<size_t>(surface->w) * surface->h);
    for (int y = 0; y < surface->h; ++y)
        std::memcpy(pixels.data() + static_cast<size_t>(y) * surface->w,
                    static_cast<const uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch,
                    static_cast<size_t>(surface->w) * 4);
    SDL_FreeSurface(surface);
    return pixels;
}

}  // namespace lg
