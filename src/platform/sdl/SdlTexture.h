#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/Assets.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace lg {

// The renderer that textures belong to, shared so that a texture outliving its renderer knows it has gone.
struct SdlContext {
    SDL_Renderer* renderer = nullptr;
};

// A picture on SDL. A PNG is one texture. An SVG keeps its source and is rasterised at the size it is
// drawn, in steps of a quarter octave, so that it stays sharp at every size without being redrawn for
// every pixel of a growing tween; the few sizes in use are kept.
class SdlTexture : public TextureData {
  public:
    // Loads a PNG or SVG file; sets its size in pixels (an SVG's declared size); null when it cannot be read.
    static std::shared_ptr<SdlTexture> Load(const std::shared_ptr<SdlContext>& context,
                                            const std::string& file, glm::ivec2& pixels);
    ~SdlTexture() override;

    // The texture to draw at a size in pixels (null when it cannot be made); frame marks what is in use.
    SDL_Texture* ForSize(glm::vec2 size, uint64_t frame);
    // True for a picture rasterised by size.
    bool IsVector() const { return !svg.empty(); }
    // Number of rasterised sizes kept (a PNG has one texture and no sizes).
    size_t SizesKept() const { return sized.size(); }

    // The longest side in pixels that a drawing of this longest side is rasterised at.
    static int BucketFor(float longestSide);

  private:
    struct Sized {
        SDL_Texture* texture = nullptr;
        uint64_t lastUsed = 0;
    };
    SDL_Texture* Rasterise(int longest);
    void Release(SDL_Texture* texture);

    std::weak_ptr<SdlContext> context;
    SDL_Texture* texture = nullptr;
    std::string svg;
    glm::ivec2 pixels{0};
    std::map<int, Sized> sized;
};

}  // namespace lg
