// What rasterising a full-screen background costs, at the sizes a window meets, in one piece and in the
// bands on several threads that the game uses for large pictures.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include "BenchGame.h"
#include "platform/sdl/SvgRaster.h"

namespace lg {
namespace {

void BM_BackgroundRaster(benchmark::State& state) {
    std::ifstream in(std::string(BenchContent()) + "/art/bg_menu.svg", std::ios::binary);
    std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    glm::ivec2 size(static_cast<int>(state.range(0)), static_cast<int>(state.range(0)) * 9 / 16);
    int bands = static_cast<int>(state.range(1));
    for (auto _ : state) benchmark::DoNotOptimize(SvgPixels(svg, {1920, 1080}, size, bands));
    state.SetLabel(std::to_string(size.x) + "x" + std::to_string(size.y) + ", " + std::to_string(bands) +
                   (bands == 1 ? " piece" : " bands"));
}
BENCHMARK(BM_BackgroundRaster)
    ->Args({1280, 1})
    ->Args({1280, 7})
    ->Args({2560, 1})
    ->Args({2560, 8})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace lg
