#include "platform/sdl/SdlPixels.h"

#include <SDL.h>

#include <algorithm>

namespace lg {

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

SDL_Texture* MakeLockableTexture(SDL_Renderer* renderer, int width, int height, uint32_t format) {
    if (!renderer || width < 1 || height < 1) return nullptr;
    return Blended(SDL_CreateTexture(renderer,
                                     format ? format : static_cast<uint32_t>(SDL_PIXELFORMAT_ARGB8888),
                                     SDL_TEXTUREACCESS_STREAMING, width, height));
}

SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface, bool lockable, uint32_t format) {
    if (!renderer || !surface) return nullptr;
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

void AppendRuns(std::vector<uint32_t>& runs, const void* pixels, int pitch, int width, int height) {
    for (int y = 0; y < height; ++y) {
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
    runs.shrink_to_fit();
    return runs;
}

bool UnpackRunsInto(const std::vector<uint32_t>& runs, int width, int height, void* pixels, int pitch) {
    size_t at = 0;
    for (int y = 0; y < height; ++y) {
        auto* row =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + static_cast<ptrdiff_t>(y) * pitch);
        for (int x = 0; x < width;) {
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

SDL_Texture* TextureOfRuns(SDL_Renderer* renderer, const std::vector<uint32_t>& runs, int width, int height,
                           uint32_t format) {
    SDL_Texture* texture = MakeLockableTexture(renderer, width, height, format);
    if (!texture) return nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    bool whole = SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0;
    if (whole) {
        whole = UnpackRunsInto(runs, width, height, pixels, pitch);
        SDL_UnlockTexture(texture);
    }
    if (!whole) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    return texture;
}

}  // namespace lg
