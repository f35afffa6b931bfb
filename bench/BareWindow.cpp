// The floor a window game can reach on this machine: a bare SDL2 window with SDL's software renderer that
// clears and shows one frame, then waits for events until it is told to end. With LG_FRAME_LOG set to a
// file, it writes the wall-clock time of its first shown frame there (nanoseconds since 1970), as the game
// does, so that scripts/bench.sh can time both from their start.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    int width = 1280, height = 720;
    double seconds = 10.0;
    if (argc > 1) std::sscanf(argv[1], "%dx%d", &width, &height);
    if (argc > 2) seconds = std::atof(argv[2]);
    // Presented through shared memory, as the game's software renderer is, not through OpenGL.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("Bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 140, 204, 242, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    auto shown = std::chrono::system_clock::now().time_since_epoch();
    if (const char* log = std::getenv("LG_FRAME_LOG"))
        std::ofstream(log) << "frame " << std::chrono::duration_cast<std::chrono::nanoseconds>(shown).count()
                           << "\n";
    Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(seconds * 1000.0);
    SDL_Event e;
    while (SDL_GetTicks64() < end) {
        if (SDL_WaitEventTimeout(&e, 100) && e.type == SDL_QUIT) break;
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
