#pragma once

#include <cmath>
#include <cstdint>

// Small building blocks for the synthesised sounds and the tune.
namespace lg::content::synth {

constexpr float kTau = 6.28318530718f;

// Frequency of a MIDI note (69 is A4, 440 Hz).
inline float NoteHz(float midi) {
    return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f);
}

// Repeatable white noise, so that every build makes the same sounds.
class Noise {
  public:
    explicit Noise(std::uint32_t seed = 12345) : state(seed) {}
    // Next sample, -1..1.
    float Next() {
        state = state * 1664525u + 1013904223u;
        return float(state >> 8) / float(1u << 23) - 1.0f;
    }

  private:
    std::uint32_t state;
};

// One-pole low-pass filter; `cutoff` in Hz.
class LowPass {
  public:
    LowPass(float cutoff, float sampleRate) { SetCutoff(cutoff, sampleRate); }
    void SetCutoff(float cutoff, float sampleRate) { k = 1.0f - std::exp(-kTau * cutoff / sampleRate); }
    float Step(float x) {
        y += k * (x - y);
        return y;
    }

  private:
    float k = 1.0f;
    float y = 0.0f;
};

// Attack then exponential decay: 0 at t = 0, 1 after `attack` seconds, then falling with time constant
// `decay`.
inline float Pluck(float t, float attack, float decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

}  // namespace lg::content::synth
