// Start-up as `lettergarden --headless` does it: SDL started with the software renderer at 1280x720, the
// world made, the start-up scene run, until the menu's first frame has been drawn.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchGame.h"
#include "Game.h"
#include "data/DataFeed.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scenes.h"
#include "platform/Settings.h"
#include "platform/World.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlRenderer.h"

namespace lg {
namespace {

void BM_StartupToFirstMenuFrame(benchmark::State& state) {
    Log::SetEcho(false);
    for (auto _ : state) {
        Log::Clear();
        Random::Seed(7);
        DataFeed::ResetRunState();
        Settings::Open("");
        SdlApp::Options options;
        options.size = {1280, 720};
        options.headless = true;
        options.mute = true;
        std::string error;
        std::unique_ptr<SdlApp> app = SdlApp::Start(options, error);
        if (!app) {
            state.SkipWithError(error.c_str());
            return;
        }
        SdlRenderer* renderer = app->Renderer();
        auto world = std::make_unique<World>(app->TakeSetup(BenchContent()));
        RegisterScenes(*world);
        world->Scenes().LoadNow(0);
        // The menu loads at the end of a frame; the frame after it is the menu's first.
        bool menuLoaded = false;
        uint64_t drawnBefore = 0;
        for (int frame = 0; frame < 600; ++frame) {
            world->Step(kTicksPerSecond / 60);
            if (menuLoaded) break;
            menuLoaded = world->Scenes().ActiveName() == "MainMenu";
            drawnBefore = renderer->FramesDrawn();
        }
        bool drawn = menuLoaded && renderer->FramesDrawn() > drawnBefore;
        state.PauseTiming();
        world.reset();
        app.reset();
        state.ResumeTiming();
        if (!drawn) {
            state.SkipWithError("the menu was never drawn");
            return;
        }
    }
}
BENCHMARK(BM_StartupToFirstMenuFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lg
