#pragma once
#include <memory>
#include <string>

#include "platform/headless/HeadlessGame.h"

namespace lg {

class SdlApp;
class SdlRenderer;

// How a benchmark's frames are drawn: only recorded (the cost of the game logic alone), drawn on the CPU
// by the SDL renderer (at 1280x720 unless told another size) as `lettergarden --headless` draws (frames
// equal to the last one are skipped, as in the game), or drawn in full every frame (the cost of drawing the
// screen once).
enum class Drawing { Recorded, Software, SoftwareEveryFrame };

// The whole game on the headless clock for a benchmark: a fresh run state, the built content, and the
// chosen drawing; with sound, clips are loaded into SDL_mixer as in the window (on the dummy driver when
// there is no sound device). Scenes are opened the way the menu opens them, so that each load lets go of
// the pictures and clips the scene before it held.
class BenchGame {
  public:
    explicit BenchGame(Drawing drawing, bool sound = false, glm::ivec2 size = {1280, 720});
    ~BenchGame();
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    HeadlessGame& Game() { return *game; }
    World& GetWorld() { return game->GetWorld(); }

    // Runs start-up until the menu has shown its first frame.
    void Launch();
    // Asks for a scene as a board would and steps the frame that loads it and its first frame.
    void Open(const std::string& scene);
    // Scene loads so far.
    int Loads() const { return *loads; }
    // Steps one frame and returns how long it took in seconds of real time.
    double TimedStep();
    // Frames the SDL renderer has drawn so far (0 when frames are only recorded).
    uint64_t FramesDrawn() const;
    // The SDL renderer (null when frames are only recorded).
    SdlRenderer* Renderer() const { return renderer; }

  private:
    Drawing drawing;
    std::unique_ptr<SdlApp> app;
    SdlRenderer* renderer = nullptr;
    std::unique_ptr<HeadlessGame> game;
    std::shared_ptr<int> loads = std::make_shared<int>(0);
};

// The folder the benchmarks read the built content from.
const char* BenchContent();

}  // namespace lg
