// What a swinging board costs to draw, a new angle every frame, into a window's RGB888 pixels at 1280x720:
// painted straight into the screen (what the game does on the CPU) against the kept turned drawing, made
// into a texture and blended by SDL (what a screen of another format gets). Each line reports the pixels
// of the drawing per second; the board is 320x220 with a soft rim and a see-through part, drawn with and
// without a tint.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/sdl/SdlPixels.h"
#include "platform/sdl/TurnCache.h"

namespace lg {
namespace {

constexpr int kBoardW = 320, kBoardH = 220;

SDL_Surface* Board() {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kBoardW, kBoardH, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* pixels = static_cast<uint32_t*>(surface->pixels);
    for (int y = 0; y < kBoardH; ++y)
        for (int x = 0; x < kBoardW; ++x) {
            int edge = std::min({x, y, kBoardW - 1 - x, kBoardH - 1 - y});
            uint32_t a = edge < 2 ? 0u : edge == 2 ? 90u : edge == 3 ? 200u : 255u;
            if (x >= 120 && x < 200 && y >= 80 && y < 140) a = 120u;
            pixels[y * surface->pitch / 4 + x] = a << 24 | (x & 0xffu) << 16 | (y & 0xffu) << 8 | 0x5au;
        }
    return surface;
}

void BM_SwingingBoard(benchmark::State& state) {
    bool painted = state.range(0) != 0;
    bool tinted = state.range(1) != 0;
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGB888);
    SDL_FillRect(screen, nullptr, 0x336699u);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen);
    SDL_Surface* board = Board();
    SDL_Texture* texture = MakeTexture(renderer, board, true);
    if (tinted) SDL_SetTextureColorMod(texture, 255, 220, 160);
    {
        TurnCache turns(renderer);
        if (painted) turns.SetScreen(screen);
        const TurnCache::Rect rect{480.25f, 250.5f, kBoardW, kBoardH};
        uint64_t frame = 1;
        float degrees = -12.0f;
        for (auto _ : state) {
            // A new angle every frame, as a swing gives.
            degrees = degrees > 12.0f ? -12.0f : degrees + 0.37f;
            turns.Draw(texture, rect, degrees, 640.0f, 250.0f, frame);
            SDL_RenderFlush(renderer);
            turns.EndFrame(frame++);
        }
    }
    state.SetItemsProcessed(state.iterations() * kBoardW * kBoardH);
    state.SetLabel(std::string(painted ? "painted" : "kept drawing") + (tinted ? ", tinted" : ""));
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(board);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(screen);
}
BENCHMARK(BM_SwingingBoard)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lg
