#include "platform/sdl/TurnCache.h"

#include <SDL.h>

#include <gtest/gtest.h>

namespace lg {
namespace {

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
