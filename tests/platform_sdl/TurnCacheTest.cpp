#include "platform/sdl/TurnCache.h"

#include <SDL.h>

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/sdl/SdlPixels.h"

namespace lg {
namespace {

// A software renderer drawing into a picture of 96x96, and an opaque picture of 40x30 with a pattern that
// shows every smoothing step.
class TurnCacheTest : public ::testing::Test {
  protected:
    TurnCacheTest() {
        target = SDL_CreateRGBSurfaceWithFormat(0, 96, 96, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(target);
        picture = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_ARGB8888);
        auto* pixels = static_cast<uint32_t*>(picture->pixels);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                pixels[y * picture->pitch / 4 + x] =
                    0xff000000u | (x * 6u) << 16 | (y * 8u) << 8 | ((x ^ y) * 9u);
    }
    ~TurnCacheTest() override {
        SDL_FreeSurface(picture);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
    }

    // The target's pixels after drawing a texture turned through the cache over a black picture.
    std::vector<uint32_t> Turned(SDL_Texture* texture, float degrees) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        TurnCache cache(renderer);
        EXPECT_TRUE(cache.Draw(texture, {28.3f, 33.6f, 40.0f, 30.0f}, degrees, 48.0f, 20.0f, 1));
        SDL_RenderFlush(renderer);
        const auto* pixels = static_cast<const uint32_t*>(target->pixels);
        return std::vector<uint32_t>(pixels, pixels + 96 * 96);
    }

    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* picture = nullptr;
};

// An opaque picture kept in a window's format without alpha (RGB888, the same bytes) turns to exactly the
// pixels of the same picture in ARGB8888, at a small angle and a large one.
TEST_F(TurnCacheTest, OpaquePictureWithoutAlphaTurnsAsWithIt) {
    SDL_Texture* argb = MakeTexture(renderer, picture, true);
    SDL_Texture* rgb = MakeTexture(renderer, picture, true, SDL_PIXELFORMAT_RGB888);
    ASSERT_TRUE(argb && rgb);
    for (float degrees : {3.0f, -37.0f}) {
        std::vector<uint32_t> expected = Turned(argb, degrees);
        size_t lit = 0;
        for (uint32_t p : expected) lit += (p & 0xffffffu) != 0 ? 1 : 0;
        EXPECT_GT(lit, 900u) << degrees;
        EXPECT_TRUE(Turned(rgb, degrees) == expected) << degrees;
    }
    SDL_DestroyTexture(argb);
    SDL_DestroyTexture(rgb);
}

// A drawing let go is kept as a spare to draw the next into (a swinging board lets one go every frame), but
// not for long: spares not drawn into again within a few frames go, so that the drawings of an activity's
// zoom or of the last scene do not hold their megabytes for the rest of the run.
TEST(TurnCache, SpareDrawingsServeTheNextFrameAndGoWhenNotTakenBack) {
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 320, 240, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(screen);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen);
    ASSERT_TRUE(renderer);
    SDL_Texture* board =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 96, 64);
    ASSERT_TRUE(board);
    {
        TurnCache turns(renderer);
        const TurnCache::Rect rect{100, 80, 96, 64};
        uint64_t frame = 1;
        auto swing = [&](float degrees) {
            EXPECT_TRUE(turns.Draw(board, rect, degrees, 148, 80, frame));
            turns.EndFrame(frame++);
        };
        swing(16.0f);
        EXPECT_GT(turns.BytesKept(), 0u);
        EXPECT_EQ(turns.SpareBytes(), 0u);
        // The next angle lets the last drawing go, as a spare.
        swing(14.0f);
        size_t spare = turns.SpareBytes();
        EXPECT_GT(spare, 0u);
        // The one after (swinging back, a little smaller) is drawn into it.
        EXPECT_TRUE(turns.Draw(board, rect, 12.0f, 148, 80, frame));
        EXPECT_LT(turns.SpareBytes(), spare);
        turns.EndFrame(frame++);
        // Once the board stops being drawn, its drawings and then their spares go.
        for (int i = 0; i < 120; ++i) turns.EndFrame(frame++);
        EXPECT_EQ(turns.BytesKept(), 0u);
        EXPECT_EQ(turns.SpareBytes(), 0u);
    }
    SDL_DestroyTexture(board);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(screen);
}

}  // namespace
}  // namespace lg
