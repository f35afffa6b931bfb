// How long each scene takes to load, as the game loads it: the old scene goes, the new one is built, the
// pictures no object holds any more are let go, and the new scene's first frame runs (every Start, and, when
// drawing, the first drawing, which makes the rasters of its pictures). Loads into the menu come from Guess;
// every other load comes from the menu.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "BenchGame.h"
#include "platform/EventSystem.h"
#include "platform/Resources.h"
#include "platform/Scenes.h"

namespace lg {
namespace {

const char* kScenes[] = {"MainMenu",         "Learn_DB",       "Guess_DB",       "MatchingStraightLine",
                         "MatchingFreeLine", "ShelfSorting_1", "ShelfSorting_2", "VoiceSort",
                         "LetterDrop"};

void SceneLoad(benchmark::State& state, Drawing drawing) {
    const std::string scene = kScenes[state.range(0)];
    const std::string from = scene == "MainMenu" ? "Guess_DB" : "MainMenu";
    BenchGame bench(drawing);
    bench.Launch();
    World& world = bench.GetWorld();
    int index = world.Scenes().IndexOf(scene);
    for (auto _ : state) {
        bench.Open(from);
        bench.Game().Step(10);
        auto start = std::chrono::steady_clock::now();
        // What the end of a frame does with a load that was asked for.
        world.Scenes().LoadNow(index);
        world.GetEvents().Reset();
        world.GetResources().ReleaseUnused();
        bench.Game().Step();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetLabel(scene);
}

void BM_SceneLoad_Recorded(benchmark::State& state) {
    SceneLoad(state, Drawing::Recorded);
}
void BM_SceneLoad_Software(benchmark::State& state) {
    SceneLoad(state, Drawing::Software);
}
BENCHMARK(BM_SceneLoad_Recorded)->DenseRange(0, 8)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneLoad_Software)->DenseRange(0, 8)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lg
