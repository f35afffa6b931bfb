/*
 * Sets up the whole game in this process so that single frames can be timed. The constructor first
 * resets state shared across the process (log, random numbers, run state, settings), then builds
 * the game around the chosen renderer and audio. Callers run Launch once, then open scenes and
 * step frames, reading the load and draw counters before and after a step to see what it did.
 */
#include "BenchGame.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "Game.h"
#include "data/DataFeed.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scenes.h"
#include "platform/Settings.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlRenderer.h"

namespace lg {

const char* BenchContent() {
    return LG_BENCH_CONTENT;
}

BenchGame::BenchGame(Drawing drawing, bool sound, glm::ivec2 size) : drawing(drawing) {
    Log::SetEcho(false);
    Log::Clear();
    Random::Seed(7);
    DataFeed::ResetRunState();
    // Settings in memory only: a benchmark leaves no file behind.
    Settings::Open("");
    HeadlessGame::Options options;
    options.contentRoot = BenchContent();
    if (drawing != Drawing::Recorded) {
        SdlApp::Options sdl;
        sdl.size = size;
        sdl.headless = true;
        sdl.mute = true;
        std::string error;
        app = SdlApp::Start(sdl, error);
        if (!app) {
            std::fprintf(stderr, "lg_bench: %s\n", error.c_str());
            std::exit(1);
        }
        // A borrowed pointer for Refresh and the frame counter; the renderer handed to the game
        // comes from TakeSetup.
        renderer = app->Renderer();
        options.renderer = app->TakeSetup(BenchContent()).renderer;
    }
    if (sound) {
        std::string error;
        options.audio = SdlAudio::Open(error);
        // Missing sound is reported and the run goes on, while a missing renderer above ends the
        // process.
        if (!options.audio) std::fprintf(stderr, "lg_bench: %s\n", error.c_str());
    }
    game = std::make_unique<HeadlessGame>(std::move(options));
    RegisterScenes(game->GetWorld());
    // Counted through the trace's listener: a frame that loads a scene is a scene load, not a frame.
    game->GetWorld().AddListener([count = loads](const std::string& kind, const std::string&) {
        // The listener holds its own share of the counter, so the count stays valid for as long as
        // the world keeps the listener.
        if (kind == "scene") ++*count;
    });
}

BenchGame::~BenchGame() {
    // The world holds the renderer, which SDL must outlive.
    game.reset();
    app.reset();
}

void BenchGame::Launch() {
    game->Open("InitializingScene");
    game->AdvanceUntil([&] { return GetWorld().Scenes().ActiveName() == "MainMenu"; }, 5.0);
    game->Step();
}

void BenchGame::Open(const std::string& scene) {
    GetWorld().Scenes().Load(scene);
    game->Step(2);
}

double BenchGame::TimedStep() {
    // Asked for before the clock starts, so that a frame equal to the last is still drawn and the
    // request itself is not timed.
    if (drawing == Drawing::SoftwareEveryFrame) renderer->Refresh();
    auto start = std::chrono::steady_clock::now();
    game->Step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

uint64_t BenchGame::FramesDrawn() const {
    return renderer ? renderer->FramesDrawn() : 0;
}

}  // namespace lg
