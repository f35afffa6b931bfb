/*
 * Moves pictures between surfaces, textures and a packed form, and fills rectangles with a
 * translucent colour on the CPU. The packed form is a flat list of pairs, a count and then a
 * 32-bit pixel value, that starts afresh at each row; one loop writes it and another reads it
 * back, into a new surface or straight into a locked texture. Pixels are copied as they stand
 * there, so both ends must agree on the four-byte layout. Nothing is shared between calls, and
 * failure comes back as null, false or an empty list.
 */
#include "platform/sdl/SdlPixels.h"

#include <SDL.h>

#include <emmintrin.h>

#include <algorithm>

namespace lg {

// Takes over the surface it is given: the same pointer comes back when the format already fits,
// otherwise the old surface is freed, even when the conversion fails and null is returned. Callers
// must go on with the result only.
SDL_Surface* ToScreenFormat(SDL_Surface* surface) {
    if (!surface || surface->format->format == SDL_PIXELFORMAT_ARGB8888) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    return converted;
}

namespace {

SDL_Texture* Blended(SDL_Texture* texture) {
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

}  // namespace

// A format of 0 means ARGB8888. The new texture's pixels are undefined until they are written.
SDL_Texture* MakeLockableTexture(SDL_Renderer* renderer, int width, int height, uint32_t format) {
    if (!renderer || width < 1 || height < 1) return nullptr;
    return Blended(SDL_CreateTexture(renderer,
                                     format ? format : static_cast<uint32_t>(SDL_PIXELFORMAT_ARGB8888),
                                     SDL_TEXTUREACCESS_STREAMING, width, height));
}

SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface, bool lockable, uint32_t format) {
    if (!renderer || !surface) return nullptr;
    // SDL converts on this path. The one below copies the rows unconverted, so a format passed in
    // must lay out its four bytes as ARGB8888 does. The surface stays the caller's on both.
    if (!lockable || surface->format->format != SDL_PIXELFORMAT_ARGB8888)
        return Blended(SDL_CreateTextureFromSurface(renderer, surface));
    SDL_Texture* texture = MakeLockableTexture(renderer, surface->w, surface->h, format);
    if (texture && SDL_UpdateTexture(texture, nullptr, surface->pixels, surface->pitch) != 0) {
        SDL_DestroyTexture(texture);
        texture = nullptr;
    }
    return texture;
}

void FreeSurface(SDL_Surface* surface) {
    SDL_FreeSurface(surface);
}

// Adds to what runs already holds, so a picture can be packed in strips from top to bottom. A row
// of A A A B B becomes 3, A, 2, B.
void AppendRuns(std::vector<uint32_t>& runs, const void* pixels, int pitch, int width, int height) {
    for (int y = 0; y < height; ++y) {
        // The pitch counts bytes and may exceed four times the width, so the step is made before
        // the cast to pixels.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels) +
                                                            static_cast<ptrdiff_t>(y) * pitch);
        for (int x = 0; x < width;) {
            int end = x + 1;
            while (end < width && row[end] == row[x]) ++end;
            runs.push_back(static_cast<uint32_t>(end - x));
            runs.push_back(row[x]);
            x = end;
        }
    }
}

std::vector<uint32_t> PackRuns(const SDL_Surface* surface) {
    std::vector<uint32_t> runs;
    if (!surface || surface->format->BytesPerPixel != 4) return runs;
    AppendRuns(runs, surface->pixels, surface->pitch, surface->w, surface->h);
    // Growing by push_back can leave much spare capacity, which would be held as long as the runs
    // are.
    runs.shrink_to_fit();
    return runs;
}

bool UnpackRunsInto(const std::vector<uint32_t>& runs, int width, int height, void* pixels, int pitch) {
    size_t at = 0;
    for (int y = 0; y < height; ++y) {
        auto* row =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + static_cast<ptrdiff_t>(y) * pitch);
        for (int x = 0; x < width;) {
            // A zero count would never advance x, and one beyond the row's end would write outside
            // it: at x 3 of width 5, a count of 3 is refused. Rows already written stay written.
            if (at + 1 >= runs.size() || runs[at] == 0 || runs[at] > static_cast<uint32_t>(width - x))
                return false;
            std::fill(row + x, row + x + runs[at], runs[at + 1]);
            x += static_cast<int>(runs[at]);
            at += 2;
        }
    }
    return true;
}

SDL_Surface* UnpackRuns(const std::vector<uint32_t>& runs, int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface && !UnpackRunsInto(runs, width, height, surface->pixels, surface->pitch)) {
        SDL_FreeSurface(surface);
        surface = nullptr;
    }
    return surface;
}

bool WriteRuns(SDL_Texture* texture, const std::vector<uint32_t>& runs, int width, int height) {
    void* pixels = nullptr;
    int pitch = 0;
    if (!texture || SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
    // The lock must be released whether or not the runs fit; after false the texture may be only
    // partly written.
    bool whole = UnpackRunsInto(runs, width, height, pixels, pitch);
    SDL_UnlockTexture(texture);
    return whole;
}

}  // namespace lg

namespace lg {
namespace {

// x / 255 rounded down, for x up to 255 * 255.
inline unsigned Div255(unsigned x) {
    // For 32640 (255 * 128) this is (32640 + 1 + 127) >> 8 = 128, and for 254 it is 255 >> 8 = 0.
    return (x + 1 + (x >> 8)) >> 8;
}

// The same on eight 16-bit lanes; the largest sum, 65025 + 1 + 254 = 65280, still fits one.
inline __m128i Div255(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

}  // namespace

// False means the surface is of a kind not handled here and nothing was drawn; a rectangle wholly
// outside it counts as done.
bool BlendFill(SDL_Surface* surface, int x, int y, int width, int height, uint8_t r, uint8_t g, uint8_t b,
               uint8_t a) {
    if (!surface || !surface->pixels) return false;
    Uint32 format = surface->format->format;
    if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) return false;
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = std::min(x + width, surface->w), y1 = std::min(y + height, surface->h);
    if (x1 <= x0 || y1 <= y0) return true;
    // As SDL blends: the colour is weighted by its opacity, what lies below by the rest, each rounded down.
    unsigned rest = 255u - a;
    // RGB888 keeps no opacity: SDL leaves its top byte clear.
    Uint32 added = (Div255(r * a) << 16) | (Div255(g * a) << 8) | Div255(b * a);
    Uint32 kept = 0x00FFFFFFu;
    if (format == SDL_PIXELFORMAT_ARGB8888) {
        added |= static_cast<Uint32>(a) << 24;
        kept = 0xFFFFFFFFu;
    }
    const __m128i weight = _mm_set1_epi16(static_cast<short>(rest));
    const __m128i plus = _mm_set1_epi32(static_cast<int>(added));
    const __m128i keep = _mm_set1_epi32(static_cast<int>(kept));
    const __m128i zero = _mm_setzero_si128();
    int count = x1 - x0;
    for (int row = y0; row < y1; ++row) {
        auto* line = reinterpret_cast<Uint32*>(static_cast<uint8_t*>(surface->pixels) +
                                               static_cast<ptrdiff_t>(row) * surface->pitch) +
                     x0;
        int i = 0;
        for (; i + 4 <= count; i += 4) {
            // The row starts at any x0, so the address need not be 16-byte aligned.
            __m128i below = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + i));
            __m128i low = Div255(_mm_mullo_epi16(_mm_unpacklo_epi8(below, zero), weight));
            __m128i high = Div255(_mm_mullo_epi16(_mm_unpackhi_epi8(below, zero), weight));
            // No byte can overflow, as the two rounded-down shares add up to 255 at most. With a =
            // 128, 200 over 100 gives 100 + 49 = 149.
            __m128i out = _mm_and_si128(_mm_add_epi8(_mm_packus_epi16(low, high), plus), keep);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(line + i), out);
        }
        // The last one to three pixels, with the same rounding, so no seam shows where the groups
        // of four end.
        for (; i < count; ++i) {
            Uint32 p = line[i], out = 0;
            for (int shift = 0; shift < 32; shift += 8) out |= Div255(((p >> shift) & 0xFFu) * rest) << shift;
            line[i] = (out + added) & kept;
        }
    }
    return true;
}

}  // namespace lg
