// What the animating menu costs on the CPU, without the window: the game drawn by the SDL renderer on the
// CPU (frames drawn in part, as in the window) and stepped at the window's beat, a twentieth of a second
// after a frame whose only change was the swing and a sixtieth after any other. Each line reports the
// share of one processor the menu takes over 20 s of game time (core_pct: real time spent stepping per
// second of game time), the frames drawn per second, the share of the screen a drawn frame drew again and
// the screen pixels a drawn frame painted by sampling a turned or stretched picture (sampled_px, the most
// of the work, and the same from run to run).
// The window adds its events, its present and X's share on top of this.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "BenchGame.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/TurnCache.h"

namespace lg {
namespace {

void BM_MenuSwing(benchmark::State& state) {
    glm::ivec2 screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    BenchGame bench(Drawing::Software, false, screen);
    bench.Launch();
    // The boards' first swings and the corner buttons' entrance are over by then.
    bench.Game().Advance(5.0);
    SdlRenderer* renderer = bench.Renderer();
    const Ticks slow = SecondsToTicks(SdlApp::kAmbientFrame);
    double stepping = 0.0, gameSeconds = 0.0, share = 0.0;
    uint64_t drawnBefore = bench.FramesDrawn();
    uint64_t sampledBefore = renderer->Turns() ? renderer->Turns()->PixelsSampled() : 0;
    for (auto _ : state) {
        Ticks ticks = renderer->LastFrameAmbient() ? slow : HeadlessGame::kFrame;
        auto start = std::chrono::steady_clock::now();
        uint64_t drawn = bench.FramesDrawn();
        bench.GetWorld().Step(ticks);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        stepping += seconds;
        gameSeconds += TicksToSeconds(ticks);
        if (bench.FramesDrawn() > drawn) share += renderer->LastDrawnShare();
    }
    double frames = static_cast<double>(bench.FramesDrawn() - drawnBefore);
    double sampled =
        static_cast<double>((renderer->Turns() ? renderer->Turns()->PixelsSampled() : 0) - sampledBefore);
    state.counters["core_pct"] = gameSeconds > 0.0 ? stepping / gameSeconds * 100.0 : 0.0;
    state.counters["drawn_per_s"] = gameSeconds > 0.0 ? frames / gameSeconds : 0.0;
    state.counters["drawn_share"] = frames > 0.0 ? share / frames : 0.0;
    state.counters["sampled_px"] = frames > 0.0 ? sampled / frames : 0.0;
    state.SetLabel("menu " + std::to_string(screen.x) + "x" + std::to_string(screen.y));
}
// 20 s of game time is about 400 frames at the swing's beat; a fixed count keeps the boards' schedules the
// same from run to run.
BENCHMARK(BM_MenuSwing)
    ->Args({1280, 720})
    ->Args({2560, 1440})
    ->Iterations(400)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lg
