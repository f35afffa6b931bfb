#pragma once
#include <cstdint>

namespace lg {

// Game time counts whole ticks, so that waits never drift by a frame: 720000 ticks a second divides evenly by
// 30, 60, 120, 144 and 240 frames a second.
using Ticks = int64_t;
inline constexpr Ticks kTicksPerSecond = 720000;

// Converts seconds to the nearest whole number of ticks.
inline Ticks SecondsToTicks(double seconds) {
    double t = seconds * static_cast<double>(kTicksPerSecond);
    return static_cast<Ticks>(t < 0 ? t - 0.5 : t + 0.5);
}
// Converts ticks to seconds.
inline double TicksToSeconds(Ticks ticks) {
    return static_cast<double>(ticks) / kTicksPerSecond;
}

// The clock of the world that is running: the time at the start of this frame and the length of the last one.
class Time {
  public:
    // Seconds since the program started, at the start of this frame.
    static double Now();
    // Ticks since the program started, at the start of this frame.
    static Ticks NowTicks();
    // The duration of the last frame in seconds.
    static float DeltaTime();
    // Frames stepped since the program started.
    static int64_t Frame();
};

}  // namespace lg
