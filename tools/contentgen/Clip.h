#pragma once

#include <string>
#include <vector>

// A mono sound in memory and the finishing steps every clip of the game goes through.
namespace lg::content {

constexpr int kSampleRate = 22050;

struct Clip {
    int sampleRate = kSampleRate;
    std::vector<float> samples;  // -1..1

    double Seconds() const { return double(samples.size()) / sampleRate; }
};

// Cuts leading and trailing silence, keeping a few milliseconds of air on each side, with short fades so
// that the cut makes no click.
void TrimSilence(Clip& clip, float leadSeconds = 0.01f, float tailSeconds = 0.04f);

// Brings the clip's loudness (RMS over its voiced part) to the target, never letting the peak pass the
// ceiling: a clip that would clip is made only as loud as the ceiling allows.
void Normalise(Clip& clip, float targetRms, float peakCeiling);

// Scales the clip so that its peak is exactly `peak`.
void SetPeak(Clip& clip, float peak);

// Fades in over the first and out over the last seconds given.
void FadeEdges(Clip& clip, float inSeconds, float outSeconds);

// The clip at another sample rate, through a windowed-sinc low-pass below the lower rate's Nyquist frequency.
Clip Resampled(const Clip& clip, int sampleRate);

// Writes 16-bit PCM mono; false when the file cannot be written.
bool WriteWav(const Clip& clip, const std::string& path);

}  // namespace lg::content
