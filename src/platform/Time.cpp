/*
 * Reads the current world's clock; the tick and frame counts are 0 without a world, while Now and
 * DeltaTime need one.
 */
#include "platform/Time.h"

#include "platform/World.h"

namespace lg {

double Time::Now() {
    return TicksToSeconds(World::Current().NowTicks());
}
Ticks Time::NowTicks() {
    return World::HasCurrent() ? World::Current().NowTicks() : 0;
}
float Time::DeltaTime() {
    return static_cast<float>(TicksToSeconds(World::Current().DeltaTicks()));
}
int64_t Time::Frame() {
    return World::HasCurrent() ? World::Current().Frame() : 0;
}

}  // namespace lg
