// Peak memory over a play-through of every activity, in a process of its own: the game drawn on the CPU at
// 1280x720 with its clips loaded into the mixer, as in the window. Each activity is opened from the menu,
// played to its busiest moment and through it, left to rest, and left for the menu again; the round is
// played twice, so that memory a scene fails to let go of shows as growth. Prints the peak resident memory
// (the kernel's high-water mark) after each; given an activity's scene name, plays only that one. With
// --phases it also prints the peak of each phase of a visit (the load, the staging, the moment, the rest,
// the load of the menu and the menu), the kernel's mark set back to the memory in use before each.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include "BenchGame.h"
#include "Moments.h"
#include "platform/Scenes.h"

namespace lg {
namespace {

// The process's resident high-water mark in MB, from /proc/self/status.
double HighWaterMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0.0;
}

// The peak over the whole run, and with phases shown the peak of each phase.
class Peaks {
  public:
    explicit Peaks(bool phases) : phases(phases) {}
    // The peak so far, over every phase.
    double Overall() { return std::max(before, HighWaterMb()); }
    // Ends a phase: prints its peak (when named) and starts the next from the memory in use now.
    void EndPhase(const char* phase = nullptr) {
        if (!phases) return;
        double peak = HighWaterMb();
        before = std::max(before, peak);
        if (phase) std::printf("  %-22s %6.1f MB\n", phase, peak);
        // Writing 5 sets the kernel's high-water mark back to the resident memory now.
        std::ofstream("/proc/self/clear_refs") << "5";
    }

  private:
    bool phases;
    double before = 0.0;
};

void Play(BenchGame& bench, const Moment& moment, Peaks& peaks) {
    peaks.EndPhase();
    bench.Open(moment.scene);
    peaks.EndPhase("load");
    moment.stage(bench);
    peaks.EndPhase("to the moment");
    int loads = bench.Loads();
    for (int f = 0; f < moment.frames && bench.Loads() == loads; ++f) {
        if (f > 0 && moment.over && moment.over(bench)) break;
        if (moment.drive) moment.drive(bench, f);
        bench.Game().Step();
    }
    peaks.EndPhase("the moment");
    if (moment.finish) moment.finish(bench);
    bench.Game().Advance(3.0);
    peaks.EndPhase("at rest");
    bench.Open("MainMenu");
    peaks.EndPhase("load of the menu");
    bench.Game().Advance(1.0);
    peaks.EndPhase("menu");
}

// Plays one activity, or with none given every one, twice round.
int Run(const std::string& only, bool phases) {
    Peaks peaks(phases);
    BenchGame bench(Drawing::Software, true);
    bench.Launch();
    bench.Game().Advance(2.0);
    std::printf("%-24s %6.1f MB\n", "start-up and menu", peaks.Overall());
    for (int round = 1; round <= 2; ++round)
        for (const Moment& moment : BusyMoments()) {
            if (moment.scene == "MainMenu" || (!only.empty() && moment.scene != only)) continue;
            Play(bench, moment, peaks);
            std::printf("%-24s %6.1f MB after round %d\n", moment.scene.c_str(), peaks.Overall(), round);
        }
    std::printf("%-24s %6.1f MB\n", "peak", peaks.Overall());
    return 0;
}

}  // namespace
}  // namespace lg

int main(int argc, char** argv) {
    std::string only;
    bool phases = false;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--phases")
            phases = true;
        else
            only = argv[i];
    }
    return lg::Run(only, phases);
}
