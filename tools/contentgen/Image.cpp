/*
 * Implements the picture operations on premultiplied float pixels: conversion from and to SDL
 * surfaces, measuring, cropping, scaling, blurring and layering. Colours passed in are straight
 * and are multiplied by alpha as they enter; SavePng divides it out again. Resized takes its
 * weights from Taps, one axis at a time. FitCentred chains the parts: it finds the visible box,
 * crops to it, resizes and draws the result on an empty canvas.
 */
#include "Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace lg::content {

namespace {

// Catmull-Rom cubic: sharp enough for emoji enlarged from their 128 px strike, without ringing halos.
float Cubic(float x) {
    // The weight is 1 at distance 0 and 0 at distances 1 and 2, negative in between the last two.
    // Halfway between pixels the four neighbours weigh -0.0625, 0.5625, 0.5625 and -0.0625, which
    // add up to 1.
    x = std::fabs(x);
    if (x < 1.0f) return 1.5f * x * x * x - 2.5f * x * x + 1.0f;
    if (x < 2.0f) return -0.5f * x * x * x + 2.5f * x * x - 4.0f * x + 2.0f;
    return 0.0f;
}

// One source pixel's share in a destination pixel. The index is already clamped to the source, so
// it can be read without a check, and one index may appear several times near an edge.
struct Tap {
    int index;
    float weight;
};

// Filter taps for each destination position along one axis.
std::vector<std::vector<Tap>> Taps(int srcSize, int dstSize) {
    std::vector<std::vector<Tap>> taps(dstSize);
    float scale = float(dstSize) / float(srcSize);
    // When shrinking, the filter is stretched so that every source pixel contributes and fine
    // detail does not alias. From 128 to 32 the scale is 0.25, widen is 4 and the support 8 pixels
    // each side. When enlarging it stays 2.
    float widen = scale < 1.0f ? 1.0f / scale : 1.0f;
    float support = 2.0f * widen;
    for (int d = 0; d < dstSize; ++d) {
        // Maps pixel centres, not corners, which keeps the picture from shifting. From 128 to 64,
        // destination 0 lands at 0.5, midway between source pixels 0 and 1.
        float centre = (float(d) + 0.5f) / scale - 0.5f;
        int first = int(std::floor(centre - support));
        int last = int(std::ceil(centre + support));
        float sum = 0.0f;
        for (int s = first; s <= last; ++s) {
            float w = Cubic((float(s) - centre) / widen);
            if (w == 0.0f) continue;
            // Positions beyond the border repeat the edge pixel.
            taps[d].push_back({std::clamp(s, 0, srcSize - 1), w});
            sum += w;
        }
        // Makes the weights add up to 1, so a flat area keeps its exact level.
        for (Tap& t : taps[d]) t.weight /= sum;
    }
    return taps;
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

// Starts fully transparent. The size is computed as size_t so that large pictures do not overflow
// int.
Image::Image(int width, int height)
    : width(width), height(height), pixels(std::size_t(width) * height * 4, 0.0f) {}

Image Image::FromSurface(SDL_Surface* surface) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    // A failed conversion gives an empty image, which callers can tell by Empty().
    if (!rgba) return {};
    Image image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const unsigned char*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            // Colour is multiplied by alpha on the way in: red 200 at alpha 128 is stored as about
            // 0.394.
            float a = row[x * 4 + 3] / 255.0f;
            float* p = image.At(x, y);
            p[0] = row[x * 4 + 0] / 255.0f * a;
            p[1] = row[x * 4 + 1] / 255.0f * a;
            p[2] = row[x * 4 + 2] / 255.0f * a;
            p[3] = a;
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

// The box is inclusive of both edges, hence the + 1: columns 3 to 7 are 5 wide. With no pixel
// above the threshold it is an empty Rect.
Rect Image::VisibleBounds(float alphaThreshold) const {
    int minX = width, minY = height, maxX = -1, maxY = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (At(x, y)[3] > alphaThreshold) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    if (maxX < 0) return {};
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

long Image::CountVisible(float alphaThreshold) const {
    long count = 0;
    for (std::size_t i = 3; i < pixels.size(); i += 4)
        if (pixels[i] > alphaThreshold) ++count;
    return count;
}

// The box may reach outside the picture; those pixels stay transparent, and the result has the
// size of the box.
Image Image::Cropped(const Rect& box) const {
    Image out(box.w, box.h);
    for (int y = 0; y < box.h; ++y)
        for (int x = 0; x < box.w; ++x) {
            int sx = box.x + x, sy = box.y + y;
            if (sx < 0 || sy < 0 || sx >= width || sy >= height) continue;
            std::copy_n(At(sx, sy), 4, out.At(x, y));
        }
    return out;
}

// Filtering the axes separately costs two short sums per pixel instead of one over a whole square.
// An empty picture or a size of 0 or less gives an empty image.
Image Image::Resized(int newWidth, int newHeight) const {
    if (Empty() || newWidth <= 0 || newHeight <= 0) return {};
    // Horizontal pass, then vertical.
    auto xTaps = Taps(width, newWidth);
    Image wide(newWidth, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < newWidth; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (const Tap& t : xTaps[x]) {
                const float* p = At(t.index, y);
                for (int c = 0; c < 4; ++c) acc[c] += p[c] * t.weight;
            }
            float* q = wide.At(x, y);
            // The filter's negative weights can overshoot, so alpha is clamped first and colour
            // then held to it. This keeps the premultiplied rule that no colour exceeds its alpha.
            q[3] = Clamp01(acc[3]);
            for (int c = 0; c < 3; ++c) q[c] = std::clamp(acc[c], 0.0f, q[3]);
        }
    auto yTaps = Taps(height, newHeight);
    Image out(newWidth, newHeight);
    for (int y = 0; y < newHeight; ++y)
        for (int x = 0; x < newWidth; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (const Tap& t : yTaps[y]) {
                const float* p = wide.At(x, t.index);
                for (int c = 0; c < 4; ++c) acc[c] += p[c] * t.weight;
            }
            float* q = out.At(x, y);
            q[3] = Clamp01(acc[3]);
            for (int c = 0; c < 3; ++c) q[c] = std::clamp(acc[c], 0.0f, q[3]);
        }
    return out;
}

// The result keeps the picture's size, so blur that spreads past the border is lost. Three passes
// can carry colour up to 3 * radius pixels, and a caller needs that much margin for a complete
// halo.
Image Image::Blurred(int radius) const {
    if (radius <= 0) return *this;
    Image a = *this;
    Image b(width, height);
    // Blurs along one axis with a running sum, so the time per pixel does not grow with the
    // radius. src and dst must differ, because pixels already passed are read again when they
    // leave the window.
    auto pass = [&](const Image& src, Image& dst, bool horizontal) {
        int length = horizontal ? width : height;
        int lines = horizontal ? height : width;
        float norm = 1.0f / float(2 * radius + 1);
        for (int line = 0; line < lines; ++line) {
            // Gives null outside the line, which counts as transparent; norm still divides by the
            // full window, so opaque borders fade.
            auto at = [&](int i) -> const float* {
                i = std::clamp(i, -1, length);
                if (i < 0 || i >= length) return nullptr;
                return horizontal ? src.At(i, line) : src.At(line, i);
            };
            float acc[4] = {0, 0, 0, 0};
            for (int i = -radius; i <= radius; ++i)
                if (const float* p = at(i))
                    for (int c = 0; c < 4; ++c) acc[c] += p[c];
            for (int i = 0; i < length; ++i) {
                float* q = horizontal ? dst.At(i, line) : dst.At(line, i);
                for (int c = 0; c < 4; ++c) q[c] = acc[c] * norm;
                // Slides the window on to i + 1. With radius 2 at i = 5 the sum holds pixels 3 to
                // 7; pixel 8 enters and pixel 3 leaves.
                if (const float* p = at(i + radius + 1))
                    for (int c = 0; c < 4; ++c) acc[c] += p[c];
                if (const float* p = at(i - radius))
                    for (int c = 0; c < 4; ++c) acc[c] -= p[c];
            }
        }
    };
    // Each round goes from a to b and back, so the result ends in a. Repeated box blurs come close
    // to a Gaussian.
    for (int round = 0; round < 3; ++round) {
        pass(a, b, true);
        pass(b, a, false);
    }
    return a;
}

// Reads only the alpha of the source. Coverage 0.5 with a colour of alpha 0.5 gives 0.25.
Image Image::Recoloured(const Color& color) const {
    Image out(width, height);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        float a = pixels[i + 3] * color.a;
        out.pixels[i + 0] = color.r * a;
        out.pixels[i + 1] = color.g * a;
        out.pixels[i + 2] = color.b * a;
        out.pixels[i + 3] = a;
    }
    return out;
}

// The top picture may hang over any side, including at negative offsets; what falls outside is
// skipped.
void Image::DrawOver(const Image& top, int x, int y) {
    for (int ty = 0; ty < top.height; ++ty) {
        int dy = y + ty;
        if (dy < 0 || dy >= height) continue;
        for (int tx = 0; tx < top.width; ++tx) {
            int dx = x + tx;
            if (dx < 0 || dx >= width) continue;
            const float* s = top.At(tx, ty);
            float* d = At(dx, dy);
            float keep = 1.0f - s[3];
            // Source-over for premultiplied pixels, so the top colour is not multiplied again.
            // White at half coverage (0.5 in all channels) over opaque black gives grey 0.5 with
            // alpha 1.
            for (int c = 0; c < 4; ++c) d[c] = s[c] + d[c] * keep;
        }
    }
}

// Replaces what was there, alpha included, whereas FillRect blends.
void Image::Fill(const Color& color) {
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i + 0] = color.r * color.a;
        pixels[i + 1] = color.g * color.a;
        pixels[i + 2] = color.b * color.a;
        pixels[i + 3] = color.a;
    }
}

// Goes through DrawOver, so a translucent colour mixes with the pixels below and the box is
// clipped to the picture. Its width and height size the patch and must not be negative.
void Image::FillRect(const Rect& box, const Color& color) {
    Image patch(box.w, box.h);
    patch.Fill(color);
    DrawOver(patch, box.x, box.y);
}

bool Image::SavePng(const std::string& path) const {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    SDL_LockSurface(surface);
    for (int y = 0; y < height; ++y) {
        auto* row = static_cast<unsigned char*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < width; ++x) {
            const float* p = At(x, y);
            float a = p[3];
            for (int c = 0; c < 3; ++c) {
                // PNG stores straight colour, so alpha is divided out; a fully transparent pixel
                // is written as black, avoiding a division by zero.
                float straight = a > 0.0f ? p[c] / a : 0.0f;
                row[x * 4 + c] = static_cast<unsigned char>(std::lround(Clamp01(straight) * 255.0f));
            }
            row[x * 4 + 3] = static_cast<unsigned char>(std::lround(Clamp01(a) * 255.0f));
        }
    }
    SDL_UnlockSurface(surface);
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

// Transparent margins are cropped first, so they affect neither size nor centring. A visible part
// of 100 x 50 in an 80 x 80 box scales by 0.8 to 80 x 40, and on a 100 x 100 canvas lands at (10,
// 30). Small pictures are enlarged the same way, and one with nothing visible gives an empty
// canvas.
Image FitCentred(const Image& picture, int canvasWidth, int canvasHeight, int boxWidth, int boxHeight) {
    Image canvas(canvasWidth, canvasHeight);
    Rect visible = picture.VisibleBounds();
    if (visible.Empty()) return canvas;
    Image trimmed = picture.Cropped(visible);
    float scale = std::min(float(boxWidth) / visible.w, float(boxHeight) / visible.h);
    // At least 1 pixel, since a very thin shape could round to 0 and Resized would then return
    // nothing.
    int w = std::max(1, int(std::lround(visible.w * scale)));
    int h = std::max(1, int(std::lround(visible.h * scale)));
    canvas.DrawOver(trimmed.Resized(w, h), (canvasWidth - w) / 2, (canvasHeight - h) / 2);
    return canvas;
}

}  // namespace lg::content
