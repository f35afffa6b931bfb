// What one frame of each screen costs, at rest and in its busiest moment: in game logic alone (the recording
// renderer keeps the draw calls and draws no pixels), with the SDL renderer drawing on the CPU at 1280x720
// as the game does (a frame equal to the last is not drawn again), and drawing every frame in full. A frame
// that loads a scene (the end of a turn) is a scene load, timed in SceneBench, not a frame. Besides the mean,
// each line reports the frame that 99 in 100 frames beat (p99), the slowest frame (worst: on a busy
// machine often a frame the system took the processor away from), the share of frames that were drawn
// (drawn), and, in logic alone, the draw calls of an average frame (draws).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "Moments.h"

namespace lg {
namespace {

void RunMoment(benchmark::State& state, const Moment* moment, Drawing drawing) {
    BenchGame bench(drawing);
    bench.Launch();
    bool staged = false;
    bool down = false;
    int frame = 0;
    int stagings = 0;
    std::vector<double> times;
    int64_t drawnFrames = 0;
    int64_t drawCalls = 0;
    auto stage = [&] {
        if (down && moment->finish) moment->finish(bench);
        bench.Open(moment->scene);
        moment->stage(bench);
        staged = true;
        down = true;
        frame = 0;
        ++stagings;
    };
    for (auto _ : state) {
        double seconds = 0.0;
        for (int tries = 0;; ++tries) {
            if (tries > 3) {
                state.SkipWithError("the moment never yields a frame without a scene load");
                return;
            }
            if (!staged || frame >= moment->frames || (frame > 0 && moment->over && moment->over(bench)))
                stage();
            if (moment->drive) moment->drive(bench, frame);
            int loads = bench.Loads();
            uint64_t drawn = bench.FramesDrawn();
            seconds = bench.TimedStep();
            ++frame;
            if (bench.Loads() == loads) {
                drawnFrames += bench.FramesDrawn() > drawn ? 1 : 0;
                break;
            }
            // The turn ended: the next scene has loaded and the moment starts again.
            staged = false;
            down = false;
        }
        if (RecordingRenderer* recorder = bench.Game().Recorder())
            drawCalls += static_cast<int64_t>(recorder->LastFrame().size());
        times.push_back(seconds);
        state.SetIterationTime(seconds);
    }
    if (times.empty()) return;
    double frames = static_cast<double>(times.size());
    std::sort(times.begin(), times.end());
    // Logic alone is timed in microseconds, drawing in milliseconds.
    bool logic = drawing == Drawing::Recorded;
    double scale = logic ? 1e6 : 1e3;
    state.counters[logic ? "p99_us" : "p99_ms"] = times[static_cast<size_t>(0.99 * (frames - 1))] * scale;
    state.counters[logic ? "worst_us" : "worst_ms"] = times.back() * scale;
    state.counters["stagings"] = stagings;
    if (logic)
        state.counters["draws"] = static_cast<double>(drawCalls) / frames;
    else
        state.counters["drawn"] = static_cast<double>(drawnFrames) / frames;
}

const char* NameOf(Drawing drawing) {
    switch (drawing) {
        case Drawing::Recorded:
            return "Logic";
        case Drawing::Software:
            return "Software";
        case Drawing::SoftwareEveryFrame:
            return "SoftwareFull";
    }
    return "";
}

// One benchmark per moment and drawing: BM_Frame/Logic/Guess_DB/answer and so on.
bool RegisterFrames() {
    for (const auto* list : {&RestMoments(), &BusyMoments()})
        for (const Moment& moment : *list)
            for (Drawing drawing : {Drawing::Recorded, Drawing::Software, Drawing::SoftwareEveryFrame}) {
                std::string name = std::string("BM_Frame/") + NameOf(drawing) + "/" + moment.label;
                auto* b = benchmark::RegisterBenchmark(name.c_str(), RunMoment, &moment, drawing);
                b->UseManualTime();
                // Drawn frames run a fixed count: ten seconds of game time, a few moments' worth. Time
                // alone would not do: a still screen's frames cost almost nothing, and the benchmark would
                // stage its moment again and again.
                if (drawing == Drawing::Recorded)
                    b->Unit(benchmark::kMicrosecond);
                else
                    b->Unit(benchmark::kMillisecond)->Iterations(600);
            }
    return true;
}
const bool registered = RegisterFrames();

}  // namespace
}  // namespace lg
