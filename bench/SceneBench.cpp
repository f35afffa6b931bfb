// How long each scene takes to load, as the game loads it: the old scene goes, the new one is built, the
// pictures no object holds any more are let go, and the new scene's first frame runs (every Start, and, when
// drawing, the first drawing, which makes the rasters of its pictures). Loads into the menu come from Guess;
// every other load comes from the menu.
//
// SceneLoad builds and draws the new scene at once, as a load that nothing announced: every picture is made
// in its first frame. SceneLoadAhead goes the way a tap goes in the window: the tap's frame asks for the
// scene (which starts making its background ahead on the renderer's worker), draws the old screen and builds
// the new scene at its end; the next frame comes at the window's beat, a sixtieth of a second after the tap,
// and draws the new scene, picking up what was made ahead; then the entry fade plays out. With a press (its
// third argument, in milliseconds), the finger rests on the menu board that long before the release asks,
// with the menu's frames at their beat meanwhile, as a child's tap does; a press on a board starts the
// pictures too. Its time is the new scene's first frame; "asking" is the release's frame with the build,
// "fade" the slowest frame of the fade after it (medians over the loads), "ahead" the pictures each load took
// from those made ahead.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "BenchGame.h"
#include "platform/EventSystem.h"
#include "platform/Resources.h"
#include "platform/Scenes.h"
#include "platform/sdl/SdlRenderer.h"

namespace lg {
namespace {

const char* kScenes[] = {"MainMenu",         "Learn_DB",       "Guess_DB",       "MatchingStraightLine",
                         "MatchingFreeLine", "ShelfSorting_1", "ShelfSorting_2", "VoiceSort",
                         "LetterDrop"};

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2),
                     values.end());
    return values[values.size() / 2];
}

glm::ivec2 ScreenOf(const benchmark::State& state) {
    int height = static_cast<int>(state.range(1));
    return {height * 16 / 9, height};
}

void Label(benchmark::State& state, const std::string& scene, glm::ivec2 screen, int pressMs = 0) {
    state.SetLabel(scene + " " + std::to_string(screen.x) + "x" + std::to_string(screen.y) +
                   (pressMs > 0 ? ", pressed " + std::to_string(pressMs) + " ms" : ""));
}

void SceneLoad(benchmark::State& state, Drawing drawing) {
    const std::string scene = kScenes[state.range(0)];
    const std::string from = scene == "MainMenu" ? "Guess_DB" : "MainMenu";
    glm::ivec2 screen = ScreenOf(state);
    BenchGame bench(drawing, false, screen);
    bench.Launch();
    World& world = bench.GetWorld();
    int index = world.Scenes().IndexOf(scene);
    for (auto _ : state) {
        bench.Open(from);
        bench.Game().Step(10);
        auto start = Clock::now();
        // What the end of a frame does with a load that was asked for.
        world.Scenes().LoadNow(index);
        world.GetEvents().Reset();
        world.GetResources().ReleaseUnused();
        bench.Game().Step();
        state.SetIterationTime(Since(start));
    }
    Label(state, scene, screen);
}

void BM_SceneLoad_Recorded(benchmark::State& state) {
    SceneLoad(state, Drawing::Recorded);
}
void BM_SceneLoad_Software(benchmark::State& state) {
    SceneLoad(state, Drawing::Software);
}
BENCHMARK(BM_SceneLoad_Recorded)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 8, 1), {720}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneLoad_Software)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 8, 1), {720, 1440}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_SceneLoadAhead_Software(benchmark::State& state) {
    const std::string scene = kScenes[state.range(0)];
    const std::string from = scene == "MainMenu" ? "Guess_DB" : "MainMenu";
    glm::ivec2 screen = ScreenOf(state);
    const auto press = std::chrono::milliseconds(state.range(2));
    BenchGame bench(Drawing::Software, false, screen);
    bench.Launch();
    World& world = bench.GetWorld();
    const auto beat = std::chrono::microseconds(16667);
    std::vector<double> asking, fade;
    int taken = 0;
    for (auto _ : state) {
        bench.Open(from);
        bench.Game().Step(10);
        int takenBefore = bench.Renderer()->Ahead().Taken();
        if (press.count() > 0) {
            auto down = Clock::now();
            world.Scenes().Anticipate(scene);
            for (int frame = 0; down + frame * beat < down + press; ++frame) {
                std::this_thread::sleep_until(down + frame * beat);
                bench.Game().Step();
            }
            std::this_thread::sleep_until(down + press);
        }
        auto tap = Clock::now();
        world.Scenes().Load(scene);
        bench.Game().Step();
        asking.push_back(Since(tap));
        std::this_thread::sleep_until(tap + beat);
        auto start = Clock::now();
        bench.Game().Step();
        state.SetIterationTime(Since(start));
        taken += bench.Renderer()->Ahead().Taken() - takenBefore;
        // The entry fade, a frame at each beat.
        double slowest = 0.0;
        for (int frame = 2; frame < 80; ++frame) {
            std::this_thread::sleep_until(tap + frame * beat);
            slowest = std::max(slowest, bench.TimedStep());
        }
        fade.push_back(slowest);
    }
    Label(state, scene, screen, static_cast<int>(press.count()));
    state.counters["asking_ms"] = Median(asking) * 1e3;
    state.counters["fade_ms"] = Median(fade) * 1e3;
    // Pictures the loads took from those made ahead, per load.
    state.counters["ahead"] = static_cast<double>(taken) /
                              static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}
// Each load plays out its fade in real time (1.3 s): a fixed number of loads. The menu has no board of its
// own to press.
BENCHMARK(BM_SceneLoadAhead_Software)
    ->ArgsProduct({{0}, {720, 1440}, {0}})
    ->ArgsProduct({benchmark::CreateDenseRange(1, 8, 1), {720, 1440}, {0, 100}})
    ->Iterations(8)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lg
