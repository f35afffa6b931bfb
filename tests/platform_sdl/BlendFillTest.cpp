#include <SDL.h>

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/sdl/SdlPixels.h"

namespace lg {
namespace {

// A row of every byte value under a fill reaching past both ends, on a picture with rows the fill leaves
// alone above and below.
constexpr int kWidth = 259, kHeight = 4;

SDL_Surface* Below(uint32_t format) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, format);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            uint32_t v = static_cast<uint32_t>(x + y * 61) & 0xFFu;
            static_cast<uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x] =
                (((v * 7u) & 0xFFu) << 24) | (v << 16) | ((255u - v) << 8) | ((v * 13u) & 0xFFu);
        }
    return surface;
}

std::vector<uint32_t> PixelsOf(const SDL_Surface* surface) {
    const auto* p = static_cast<const uint32_t*>(surface->pixels);
    return {p, p + static_cast<size_t>(surface->pitch / 4) * surface->h};
}

class BlendFillFormat : public ::testing::TestWithParam<uint32_t> {};

// Every opacity and every value below, with colours that change with the opacity: the same pixels as SDL's
// own blended fill, including the byte a window's RGB888 pixels do not show.
TEST_P(BlendFillFormat, GivesTheSamePixelsAsTheRenderersBlendedFill) {
    SDL_Rect rect{-3, 1, kWidth + 5, 2};
    for (int a = 0; a < 256; ++a) {
        auto r = static_cast<uint8_t>(a), g = static_cast<uint8_t>(255 - a), b = static_cast<uint8_t>(a * 37);
        SDL_Surface* theirs = Below(GetParam());
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(theirs);
        ASSERT_NE(renderer, nullptr);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, r, g, b, static_cast<uint8_t>(a));
        SDL_RenderFillRect(renderer, &rect);
        SDL_RenderFlush(renderer);
        SDL_Surface* ours = Below(GetParam());
        ASSERT_TRUE(BlendFill(ours, rect.x, rect.y, rect.w, rect.h, r, g, b, static_cast<uint8_t>(a)));
        EXPECT_EQ(PixelsOf(ours), PixelsOf(theirs)) << "opacity " << a;
        SDL_FreeSurface(ours);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(theirs);
    }
}

INSTANTIATE_TEST_SUITE_P(BlendFill, BlendFillFormat,
                         ::testing::Values(SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888));

TEST(BlendFill, LeavesAPictureOfAnotherFormatAlone) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_FillRect(surface, nullptr, 0x12345678u);
    std::vector<uint32_t> before = PixelsOf(surface);
    EXPECT_FALSE(BlendFill(surface, 0, 0, 8, 8, 10, 20, 30, 128));
    EXPECT_EQ(PixelsOf(surface), before);
    SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace lg
