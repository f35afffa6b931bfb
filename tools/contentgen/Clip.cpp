/*
 * Edits mono float clips in place, converts them to another rate and writes them as WAV files.
 * Trimming and loudness matching both split the samples into 10 ms frames with FrameRms and judge
 * each frame against the clip's own loudest one, so their thresholds follow the recording level.
 * Both leave an empty or wholly silent clip as it was. Resampled instead builds a new clip and
 * does not touch its input.
 */
#include "Clip.h"
#include "ContentCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>

namespace lg::content {

namespace {

// Loudness is judged in 10 ms frames.
constexpr float kFrameSeconds = 0.01f;
// Half the width of the resampling filter, in input samples.
constexpr int kFilterHalfWidth = 24;

// Emits the low byte first whatever the host's byte order: 0x1234 in 2 bytes becomes 0x34, 0x12.
void PutLe(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(char((value >> (8 * i)) & 0xFF));
}

}  // namespace

// The first and last samples become exactly 0 when their fade has any length. Each length is
// capped at the clip's, so on a short clip the two ramps overlap and multiply. A length of 0 skips
// its loop, and with it the division.
void FadeEdges(Clip& clip, float inSeconds, float outSeconds) {
    std::size_t n = clip.samples.size();
    std::size_t in = std::min(n, std::size_t(inSeconds * clip.sampleRate));
    std::size_t out = std::min(n, std::size_t(outSeconds * clip.sampleRate));
    for (std::size_t i = 0; i < in; ++i) clip.samples[i] *= float(i) / float(in);
    for (std::size_t i = 0; i < out; ++i) clip.samples[n - 1 - i] *= float(i) / float(out);
}

void TrimSilence(Clip& clip, float leadSeconds, float tailSeconds) {
    std::size_t frame = std::size_t(kFrameSeconds * clip.sampleRate);
    std::vector<float> rms = FrameRms(clip.samples, frame);
    if (rms.empty()) return;
    float loudest = *std::max_element(rms.begin(), rms.end());
    if (loudest <= 0.0f) return;
    // Anything 40 dB under the loudest frame counts as silence.
    float floor = loudest * 0.01f;
    std::size_t first = 0, last = rms.size() - 1;
    while (first < rms.size() && rms[first] < floor) ++first;
    while (last > first && rms[last] < floor) --last;
    std::size_t lead = std::size_t(leadSeconds * clip.sampleRate);
    std::size_t tail = std::size_t(tailSeconds * clip.sampleRate);
    // Compared before subtracting because the values are unsigned and would wrap. With 220-sample
    // frames and a lead of 220, first = 5 starts at 880, while first = 0 starts at 0.
    std::size_t begin = first * frame > lead ? first * frame - lead : 0;
    std::size_t end = std::min(clip.samples.size(), (last + 1) * frame + tail);
    clip.samples = std::vector<float>(clip.samples.begin() + long(begin), clip.samples.begin() + long(end));
    // With the default margins both fades fit inside the air kept around the sound, provided the
    // clip had that much to keep.
    FadeEdges(clip, 0.004f, 0.03f);
}

void Normalise(Clip& clip, float targetRms, float peakCeiling) {
    std::vector<float> rms = FrameRms(clip.samples, std::size_t(kFrameSeconds * clip.sampleRate));
    if (rms.empty()) return;
    float loudest = *std::max_element(rms.begin(), rms.end());
    if (loudest <= 0.0f) return;
    // Gate out the quiet frames (more than 20 dB under the loudest) so that pauses do not count.
    double sum = 0;
    int count = 0;
    for (float r : rms)
        if (r >= loudest * 0.1f) {
            sum += double(r) * r;
            ++count;
        }
    // The loudest frame passes its own gate, so count is at least 1 here, and the peak below is
    // above 0.
    float loudness = float(std::sqrt(sum / count));
    float peak = 0;
    for (float s : clip.samples) peak = std::max(peak, std::fabs(s));
    // The smaller gain wins. Loudness 0.1 and peak 0.8 with target 0.2 and ceiling 0.9 allow 2 and
    // 1.125, so 1.125 is used and the loudness ends at 0.1125.
    float gain = std::min(targetRms / loudness, peakCeiling / peak);
    for (float& s : clip.samples) s *= gain;
}

void SetPeak(Clip& clip, float peak) {
    float current = 0;
    for (float s : clip.samples) current = std::max(current, std::fabs(s));
    if (current <= 0) return;
    for (float& s : clip.samples) s *= peak / current;
}

Clip Resampled(const Clip& clip, int sampleRate) {
    Clip out;
    out.sampleRate = sampleRate;
    if (clip.sampleRate <= 0 || sampleRate <= 0) return out;
    // Input samples per output sample. 44100 to 22050 gives a step of 2 and a cut-off of 0.45;
    // 22050 to 44100 gives 0.5, and the cut-off stops at 1.
    double step = double(clip.sampleRate) / sampleRate;
    // The filter's cut-off, as a share of the input's Nyquist frequency: 90 % of the lower of the two.
    double cutoff = std::min(1.0, 0.9 / step);
    std::size_t count = std::size_t(double(clip.samples.size()) / step);
    out.samples.resize(count);
    long size = long(clip.samples.size());
    for (std::size_t j = 0; j < count; ++j) {
        double t = double(j) * step;
        long centre = long(std::floor(t));
        double sum = 0;
        // Up to 48 input samples around t. Near the ends fewer exist, and the absent ones count as
        // silence.
        for (long k = std::max(0L, centre - kFilterHalfWidth + 1);
             k <= std::min(size - 1, centre + kFilterHalfWidth); ++k) {
            double d = t - double(k);
            double x = std::numbers::pi * d * cutoff;
            double sinc = d == 0 ? 1.0 : std::sin(x) / x;
            // The Hann window falls to 0 at 24 samples from t, so the sinc ends without a step.
            double window = 0.5 + 0.5 * std::cos(std::numbers::pi * d / kFilterHalfWidth);
            sum += clip.samples[std::size_t(k)] * cutoff * sinc * window;
        }
        out.samples[j] = float(sum);
    }
    return out;
}

bool WriteWav(const Clip& clip, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    std::uint32_t dataBytes = std::uint32_t(clip.samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 36 bytes of format and chunk headers, then
    // the data.
    PutLe(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);  // PCM
    PutLe(out, 1, 2);  // mono
    PutLe(out, std::uint32_t(clip.sampleRate), 4);
    PutLe(out, std::uint32_t(clip.sampleRate * 2), 4);
    PutLe(out, 2, 2);
    PutLe(out, 16, 2);
    out.write("data", 4);
    PutLe(out, dataBytes, 4);
    for (float s : clip.samples) {
        // Clamped before scaling, so an overshoot flattens at full scale instead of wrapping to
        // the opposite sign.
        long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        PutLe(out, std::uint32_t(std::int16_t(v)) & 0xFFFF, 2);
    }
    return bool(out);
}

}  // namespace lg::content
