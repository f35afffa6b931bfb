#include "platform/sdl/SdlTexture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <iterator>

namespace lg {
namespace {

// Small drawings share one raster; sparkles and shrinking letters would otherwise make one per size.
constexpr int kSmallestBucket = 64;
constexpr int kLargestBucket = 4096;
// Sizes kept per picture: a tween from small to large passes through several in a second.
constexpr size_t kSizesKept = 4;

bool EndsWith(const std::string& s, const char* ending) {
    size_t n = std::char_traits<char>::length(ending);
    if (s.size() < n) return false;
    return std::equal(s.end() - static_cast<std::ptrdiff_t>(n), s.end(), ending,
                      [](char a, char b) { return std::tolower(a) == b; });
}

SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

}  // namespace

int SdlTexture::BucketFor(float longestSide) {
    if (!std::isfinite(longestSide) || longestSide <= kSmallestBucket) return kSmallestBucket;
    float steps = std::ceil(4.0f * std::log2(longestSide / kSmallestBucket) - 1e-4f);
    float bucket = kSmallestBucket * std::exp2(steps / 4.0f);
    return std::min(kLargestBucket, static_cast<int>(std::ceil(bucket - 1e-3f)));
}

std::shared_ptr<SdlTexture> SdlTexture::Load(const std::shared_ptr<SdlContext>& context,
                                             const std::string& file, glm::ivec2& pixels) {
    if (!context || !context->renderer) return nullptr;
    auto result = std::make_shared<SdlTexture>();
    result->context = context;
    if (EndsWith(file, ".svg")) {
        std::ifstream in(file, std::ios::binary);
        if (!in) return nullptr;
        result->svg.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (result->svg.empty()) return nullptr;
        if (pixels.x <= 0 || pixels.y <= 0) {
            // No declared size: rasterise once at the drawing's own size to learn it.
            SDL_RWops* rw = SDL_RWFromConstMem(result->svg.data(), static_cast<int>(result->svg.size()));
            SDL_Surface* natural = IMG_LoadSVG_RW(rw);
            SDL_RWclose(rw);
            if (!natural) return nullptr;
            pixels = {natural->w, natural->h};
            SDL_FreeSurface(natural);
        }
        result->pixels = pixels;
        // An SVG that cannot be rasterised is no picture.
        if (!result->ForSize(glm::vec2(kSmallestBucket), 0)) return nullptr;
        return result;
    }
    SDL_Surface* surface = IMG_Load(file.c_str());
    if (!surface) return nullptr;
    pixels = {surface->w, surface->h};
    result->pixels = pixels;
    result->texture = MakeTexture(context->renderer, surface);
    if (!result->texture) return nullptr;
    return result;
}

SdlTexture::~SdlTexture() {
    Release(texture);
    for (auto& [bucket, entry] : sized) Release(entry.texture);
}

void SdlTexture::Release(SDL_Texture* t) {
    // Once the renderer has gone, SDL has freed its textures with it.
    if (!t) return;
    if (auto c = context.lock(); c && c->renderer) SDL_DestroyTexture(t);
}

SDL_Texture* SdlTexture::Rasterise(int longest) {
    auto c = context.lock();
    if (!c || !c->renderer) return nullptr;
    int w = longest, h = longest;
    if (pixels.x >= pixels.y)
        h = std::max(1, static_cast<int>(std::lround(static_cast<double>(longest) * pixels.y / pixels.x)));
    else
        w = std::max(1, static_cast<int>(std::lround(static_cast<double>(longest) * pixels.x / pixels.y)));
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    return MakeTexture(c->renderer, surface);
}

SDL_Texture* SdlTexture::ForSize(glm::vec2 size, uint64_t frame) {
    if (texture) return texture;
    if (svg.empty() || pixels.x <= 0 || pixels.y <= 0) return nullptr;
    int bucket = BucketFor(std::max(size.x, size.y));
    if (auto it = sized.find(bucket); it != sized.end()) {
        it->second.lastUsed = frame;
        return it->second.texture;
    }
    SDL_Texture* made = Rasterise(bucket);
    if (!made) return nullptr;
    if (sized.size() >= kSizesKept) {
        // Drop the size used longest ago, unless everything kept is in use this frame.
        auto oldest = std::min_element(sized.begin(), sized.end(), [](auto& a, auto& b) {
            return a.second.lastUsed < b.second.lastUsed;
        });
        if (oldest->second.lastUsed < frame) {
            Release(oldest->second.texture);
            sized.erase(oldest);
        }
    }
    sized[bucket] = {made, frame};
    return made;
}

}  // namespace lg
