// Peak memory over a play-through of every activity, in a process of its own: the game drawn on the CPU at
// 1280x720 with its clips loaded into the mixer, as in the window. Each activity is opened from the menu,
// played to its busiest moment and through it, left to rest, and left for the menu again; the round is
// played twice, so that memory a scene fails to let go of shows as growth. Prints the peak resident memory
// (the kernel's high-water mark) after each; given an activity's scene name, plays only that one.
#include <cstdio>
#include <fstream>
#include <string>

#include "BenchGame.h"
#include "Moments.h"
#include "platform/Scenes.h"

namespace lg {
namespace {

// The process's resident high-water mark in MB, from /proc/self/status.
double PeakResidentMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0.0;
}

void Play(BenchGame& bench, const Moment& moment) {
    bench.Open(moment.scene);
    moment.stage(bench);
    int loads = bench.Loads();
    for (int f = 0; f < moment.frames && bench.Loads() == loads; ++f) {
        if (f > 0 && moment.over && moment.over(bench)) break;
        if (moment.drive) moment.drive(bench, f);
        bench.Game().Step();
    }
    if (moment.finish) moment.finish(bench);
    bench.Game().Advance(3.0);
    bench.Open("MainMenu");
    bench.Game().Advance(1.0);
}

// Plays one activity, or with none given every one, twice round.
int Run(const std::string& only) {
    BenchGame bench(Drawing::Software, true);
    bench.Launch();
    bench.Game().Advance(2.0);
    std::printf("%-24s %6.1f MB\n", "start-up and menu", PeakResidentMb());
    for (int round = 1; round <= 2; ++round)
        for (const Moment& moment : BusyMoments()) {
            if (moment.scene == "MainMenu" || (!only.empty() && moment.scene != only)) continue;
            Play(bench, moment);
            std::printf("%-24s %6.1f MB after round %d\n", moment.scene.c_str(), PeakResidentMb(), round);
        }
    std::printf("%-24s %6.1f MB\n", "peak", PeakResidentMb());
    return 0;
}

}  // namespace
}  // namespace lg

int main(int argc, char** argv) {
    return lg::Run(argc > 1 ? argv[1] : "");
}
