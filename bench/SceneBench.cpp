// Speed of the game's scenes on the headless backend: how long each scene takes to load, and what one frame
// of each activity costs in game logic alone (the recording renderer keeps the draw calls but draws no
// pixels).
#include <benchmark/benchmark.h>

#include <string>

#include "Game.h"
#include "data/DataFeed.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scenes.h"
#include "platform/Settings.h"
#include "platform/headless/HeadlessGame.h"

namespace lg {
namespace {

const char* kScenes[] = {"MainMenu",         "Learn_DB",       "Guess_DB",       "MatchingStraightLine",
                         "MatchingFreeLine", "ShelfSorting_1", "ShelfSorting_2", "VoiceSort",
                         "LetterDrop"};

// A started game, past start-up, on the main menu.
std::unique_ptr<HeadlessGame> StartedGame() {
    Log::SetEcho(false);
    Random::Seed(7);
    DataFeed::ResetRunState();
    Settings::Open("/tmp/lg-bench-settings");
    HeadlessGame::Options options;
    options.contentRoot = LG_BENCH_CONTENT;
    auto game = std::make_unique<HeadlessGame>(std::move(options));
    RegisterScenes(game->GetWorld());
    game->Open("InitializingScene");
    game->AdvanceUntil([&] { return game->GetWorld().Scenes().ActiveName() == "MainMenu"; }, 5.0);
    return game;
}

void BM_SceneLoad(benchmark::State& state) {
    auto game = StartedGame();
    const char* scene = kScenes[state.range(0)];
    int index = game->GetWorld().Scenes().IndexOf(scene);
    for (auto _ : state) {
        game->GetWorld().Scenes().LoadNow(index);
        game->Step();  // the first frame runs every Start
    }
    state.SetLabel(scene);
}
BENCHMARK(BM_SceneLoad)->DenseRange(0, 8)->Unit(benchmark::kMillisecond);

void BM_FrameLogic(benchmark::State& state) {
    auto game = StartedGame();
    const char* scene = kScenes[state.range(0)];
    game->Open(scene);
    game->Advance(4.0);  // past the entry animations: the screen at rest
    for (auto _ : state) game->Step();
    state.SetLabel(scene);
}
BENCHMARK(BM_FrameLogic)->DenseRange(0, 8)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lg
