#include "Music.h"

#include <cmath>
#include <vector>

#include "Synth.h"

namespace lg::content {

namespace {

using namespace synth;

// 105 beats a minute, four beats a bar, sixteen bars: a whole number of samples per beat keeps the loop
// exact.
constexpr std::size_t kBeat = 12600;
constexpr int kBeatsPerBar = 4;
constexpr int kBars = 16;
constexpr std::size_t kLoop = kBeat * kBeatsPerBar * kBars;
constexpr float kRate = float(kSampleRate);

struct Note {
    float beats;  // length
    int midi;     // 0 is a rest
};

// One bar of melody per line, over the chords below.
const std::vector<std::vector<Note>> kMelody = {
    {{1, 76}, {1, 79}, {0.5f, 81}, {0.5f, 79}, {1, 76}},  // C
    {{1, 72}, {1, 76}, {2, 74}},                          // Am
    {{1, 69}, {1, 72}, {0.5f, 74}, {0.5f, 72}, {1, 69}},  // F
    {{1, 67}, {0.5f, 69}, {0.5f, 72}, {2, 74}},           // G
    {{1, 76}, {1, 79}, {1, 84}, {1, 81}},                 // C
    {{1, 79}, {1, 76}, {2, 72}},                          // Am
    {{1, 74}, {0.5f, 76}, {0.5f, 74}, {1, 72}, {1, 69}},  // Dm
    {{2, 67}, {2, 74}},                                   // G
    {{1.5f, 72}, {0.5f, 69}, {1, 72}, {1, 74}},           // F
    {{1.5f, 74}, {0.5f, 76}, {1, 74}, {1, 67}},           // G
    {{1, 76}, {1, 79}, {0.5f, 76}, {0.5f, 74}, {1, 76}},  // Em
    {{1, 72}, {1, 69}, {1, 72}, {1, 76}},                 // Am
    {{1.5f, 81}, {0.5f, 79}, {1, 76}, {1, 72}},           // F
    {{1, 74}, {0.5f, 76}, {0.5f, 74}, {2, 67}},           // G
    {{1, 72}, {1, 76}, {1, 79}, {1, 76}},                 // C
    {{3, 74}, {1, 0}},                                    // G, leading back to the start
};

// Chord of each bar as three MIDI notes around middle C; the first is the root.
const std::vector<std::vector<int>> kChords = {
    {60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}, {60, 64, 67}, {57, 60, 64},
    {50, 53, 57}, {55, 59, 62}, {53, 57, 60}, {55, 59, 62}, {52, 55, 59}, {57, 60, 64},
    {53, 57, 60}, {55, 59, 62}, {60, 64, 67}, {55, 59, 62},
};

// Adds a voice to the loop, wrapping whatever rings past the end round to the start, so that the last bar's
// tails sound under the first bar exactly as they would if the tune went on.
template <typename Voice>
void AddNote(std::vector<float>& loop, std::size_t start, float seconds, Voice voice) {
    std::size_t length = std::size_t(seconds * kRate);
    for (std::size_t i = 0; i < length; ++i) loop[(start + i) % kLoop] += voice(float(i) / kRate);
}

void Kalimba(std::vector<float>& loop, std::size_t start, int midi, float level) {
    float hz = NoteHz(float(midi));
    AddNote(loop, start, 1.6f, [=](float t) {
        float body = std::sin(kTau * hz * t) * Pluck(t, 0.004f, 0.45f);
        float tine = 0.18f * std::sin(kTau * hz * 4.0f * t) * Pluck(t, 0.002f, 0.05f);
        float warm = 0.12f * std::sin(kTau * hz * 2.0f * t) * Pluck(t, 0.004f, 0.25f);
        float end = t > 1.4f ? (1.6f - t) / 0.2f : 1.0f;
        return level * end * (body + tine + warm);
    });
}

void Pad(std::vector<float>& loop, std::size_t start, int midi, float seconds, float level) {
    float hz = NoteHz(float(midi));
    AddNote(loop, start, seconds + 0.8f, [=](float t) {
        float env = std::min(1.0f, t / 0.5f);
        if (t > seconds) env *= std::max(0.0f, 1.0f - (t - seconds) / 0.8f);
        float x = kTau * hz * t;
        return level * env * (std::sin(x * 1.0015f) + std::sin(x * 0.9985f) + 0.2f * std::sin(2 * x));
    });
}

void Bass(std::vector<float>& loop, std::size_t start, int midi, float level) {
    float hz = NoteHz(float(midi));
    AddNote(loop, start, 1.2f, [=](float t) {
        float end = t > 1.0f ? (1.2f - t) / 0.2f : 1.0f;
        return level * end * Pluck(t, 0.01f, 0.35f) *
               (std::sin(kTau * hz * t) + 0.2f * std::sin(kTau * 2 * hz * t));
    });
}

}  // namespace

Clip MakeGardenTune() {
    std::vector<float> loop(kLoop, 0.0f);
    const std::size_t bar = kBeat * kBeatsPerBar;
    for (int b = 0; b < kBars; ++b) {
        std::size_t barStart = std::size_t(b) * bar;
        std::size_t at = barStart;
        for (const Note& note : kMelody[b]) {
            if (note.midi) Kalimba(loop, at, note.midi, 0.22f);
            at += std::size_t(note.beats * kBeat);
        }
        const auto& chord = kChords[b];
        for (int n : chord) Pad(loop, barStart, n, 4 * kBeat / kRate, 0.035f);
        Bass(loop, barStart, chord[0] - 12, 0.2f);
        Bass(loop, barStart + 2 * kBeat, chord[0] - 12, 0.14f);
        // In the second half a quiet harp walks up the chord on the off-beats.
        if (b >= 8)
            for (int k = 0; k < 4; ++k)
                Kalimba(loop, barStart + std::size_t(k) * kBeat + kBeat / 2, chord[k % 3] + 12, 0.07f);
    }
    Clip clip;
    clip.samples = std::move(loop);
    SetPeak(clip, 0.5f);
    return clip;
}

}  // namespace lg::content
