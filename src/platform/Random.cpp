/*
 * Provides shared random numbers and independent generators. One engine serves the shared calls
 * and a second only hands out seeds, so creating a generator does not disturb the shared sequence.
 * Both start from the clock until Seed makes them repeatable.
 */
#include "platform/Random.h"

#include <chrono>

namespace lg {
namespace {
struct RandomState {
    std::mt19937_64 shared;
    std::mt19937_64 seeds;
    RandomState() {
        auto now = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        shared.seed(now);
        // The XOR gives the second engine a different seed, so the two do not produce the same
        // stream.
        seeds.seed(now ^ 0x9e3779b97f4a7c15ull);
    }
};
RandomState& State() {
    static RandomState state;
    return state;
}
int Draw(std::mt19937_64& engine, int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the minus one.
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(engine);
}
}  // namespace

int Random::Range(int minInclusive, int maxExclusive) {
    return Draw(State().shared, minInclusive, maxExclusive);
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // 24 bits of a float's mantissa, spread so that both ends can come out.
    uint64_t bits = State().shared() >> 40;
    // Bits run from 0 to 16777215, so dividing by 16777215 reaches both 0 and 1.
    float unit = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
    return minInclusive + (maxInclusive - minInclusive) * unit;
}

void Random::Seed(uint64_t seed) {
    State().shared.seed(seed);
    // Affects generators created from now on; existing ones keep their engines.
    State().seeds.seed(seed ^ 0x9e3779b97f4a7c15ull);
}

uint64_t Random::NextSeed() {
    return State().seeds();
}

RandomGenerator::RandomGenerator() : engine(Random::NextSeed()) {}
RandomGenerator::RandomGenerator(uint64_t seed) : engine(seed) {}
int RandomGenerator::Next(int minInclusive, int maxExclusive) {
    return Draw(engine, minInclusive, maxExclusive);
}
double RandomGenerator::NextDouble() {
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine);
}

}  // namespace lg
