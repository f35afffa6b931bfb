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

SDL_Surface* RasteriseWhole(const std::string& svg, glm::ivec2 size) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    // The rasteriser writes its pixels in another channel order than the screen's: converted once here.
    SDL_Surface* surface = ToScreenFormat(IMG_LoadSizedSVG_RW(rw, size.x, size.y));
    SDL_RWclose(rw);
    return surface;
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

SDL_Surface* RasteriseSvgInBands(const std::string& svg, glm::ivec2 declared, glm::ivec2 size, int bands) {
    bands = std::clamp(bands, 1, std::max(1, size.y));
    if (bands == 1 || declared.x <= 0 || declared.y <= 0) return RasteriseWhole(svg, size);
    std::vector<std::string> sources(static_cast<size_t>(bands));
    std::vector<int> tops(static_cast<size_t>(bands) + 1);
    for (int b = 0; b <= bands; ++b)
        tops[static_cast<size_t>(b)] = static_cast<int>(int64_t{size.y} * b / bands);
    for (int b = 0; b < bands; ++b) {
        auto i = static_cast<size_t>(b);
        sources[i] = BandSource(svg, declared, tops[i], tops[i + 1], size.y);
        if (sources[i].empty()) return RasteriseWhole(svg, size);
    }
    std::vector<SDL_Surface*> pieces(static_cast<size_t>(bands), nullptr);
    {
        std::vector<std::thread> workers;
        for (int b = 1; b < bands; ++b) {
            auto i = static_cast<size_t>(b);
            workers.emplace_back([&, i] {
                pieces[i] = RasteriseWhole(sources[i], {size.x, tops[i + 1] - tops[i]});
            });
        }
        pieces[0] = RasteriseWhole(sources[0], {size.x, tops[1] - tops[0]});
        for (std::thread& worker : workers) worker.join();
    }
    SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int b = 0; b < bands && whole; ++b) {
        SDL_Surface* piece = pieces[static_cast<size_t>(b)];
        // The rasteriser rounds a band's height from its view box and may hand back a row more than asked
        // for: exactly the band's own rows are copied, and a band that came back short gives way to the
        // picture made in one piece.
        int rows = tops[static_cast<size_t>(b) + 1] - tops[static_cast<size_t>(b)];
        if (!piece || piece->w != size.x || piece->h < rows ||
            piece->format->format != SDL_PIXELFORMAT_ARGB8888) {
            SDL_FreeSurface(whole);
            whole = nullptr;
            break;
        }
        for (int y = 0; y < rows; ++y)
            std::memcpy(static_cast<uint8_t*>(whole->pixels) +
                            static_cast<ptrdiff_t>(tops[static_cast<size_t>(b)] + y) * whole->pitch,
                        static_cast<const uint8_t*>(piece->pixels) + static_cast<ptrdiff_t>(y) * piece->pitch,
                        static_cast<size_t>(size.x) * 4);
    }
    for (SDL_Surface* piece : pieces)
        if (piece) SDL_FreeSurface(piece);
    return whole ? whole : RasteriseWhole(svg, size);
}

SDL_Surface* RasteriseSvgSource(const std::string& svg, glm::ivec2 declared, glm::ivec2 size) {
    int64_t area = int64_t{size.x} * size.y;
    int processors = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    int bands = static_cast<int>(std::min<int64_t>({area / kBandPixels, kMostBands, processors}));
    return RasteriseSvgInBands(svg, declared, size, std::max(1, bands));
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
