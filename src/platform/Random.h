#pragma once
#include <cstdint>
#include <random>

namespace lg {

// The shared uniform source every screen draws from. One seed makes a whole run repeatable.
class Random {
  public:
    // A whole number from minInclusive up to but not including maxExclusive (minInclusive when the range is
    // empty).
    static int Range(int minInclusive, int maxExclusive);
    // A real number from minInclusive to maxInclusive, both ends included.
    static float Range(float minInclusive, float maxInclusive);
    // Reseeds the shared source and the seed sequence handed to new generators.
    static void Seed(uint64_t seed);
    // A fresh seed for a new general-purpose generator, taken from the run's seed sequence.
    static uint64_t NextSeed();
};

// A general-purpose generator of its own, for code that wants a source apart from the shared one.
class RandomGenerator {
  public:
    // Seeded from the run's seed sequence (so a seeded run stays repeatable).
    RandomGenerator();
    explicit RandomGenerator(uint64_t seed);
    // A whole number from minInclusive up to but not including maxExclusive.
    int Next(int minInclusive, int maxExclusive);
    // A real number in [0, 1).
    double NextDouble();

  private:
    std::mt19937_64 engine;
};

}  // namespace lg
