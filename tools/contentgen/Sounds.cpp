/*
 * Builds each sound sample by sample from sine waves and filtered noise, shaped by Pluck or a
 * hand-written envelope. The generators start from a zeroed Silence buffer, and those with several
 * notes or knocks add them into it. Each then calls SetPeak and after it FadeEdges, so the factors
 * inside a sound set the balance of its layers rather than its final level. Noise seeds are fixed
 * and no state is shared between sounds, so MakeSounds can build them in any order.
 */
#include "Sounds.h"

#include <cmath>

#include "Synth.h"

namespace lg::content {

namespace {

using namespace synth;

constexpr float kRate = float(kSampleRate);

// The length is cut down to whole samples. The clip's sampleRate is not set here, so the rate a
// Clip starts with has to agree with kSampleRate, which Time divides by.
Clip Silence(float seconds) {
    Clip clip;
    clip.samples.assign(std::size_t(seconds * kRate), 0.0f);
    return clip;
}

float Time(std::size_t i) {
    return float(i) / kRate;
}

// A soft wooden "tock" for buttons.
Clip Click() {
    Clip clip = Silence(0.06f);
    Noise noise(7);
    LowPass tone(3000, kRate);
    for (std::size_t i = 0; i < clip.samples.size(); ++i) {
        float t = Time(i);
        // The three layers die away at different speeds: the body lasts longest, the overtone
        // about half as long, and the noise tick marks only the onset.
        float body = std::sin(kTau * 1250 * t) * Pluck(t, 0.001f, 0.009f);
        float overtone = 0.35f * std::sin(kTau * 2630 * t) * Pluck(t, 0.0008f, 0.004f);
        float tick = 0.3f * tone.Step(noise.Next()) * Pluck(t, 0.0005f, 0.002f);
        clip.samples[i] = body + overtone + tick;
    }
    SetPeak(clip, 0.5f);
    FadeEdges(clip, 0.0f, 0.01f);
    return clip;
}

// A rounder, lower "bup" for the options bar, so that it is told apart from the menu click.
Clip Press() {
    Clip clip = Silence(0.09f);
    float phase = 0;
    for (std::size_t i = 0; i < clip.samples.size(); ++i) {
        float t = Time(i);
        float hz = 520 + 260 * std::exp(-t / 0.015f);
        // The phase is summed step by step because the pitch moves, here from 780 Hz down towards
        // 520 Hz. Computing sin(kTau * hz * t) with a changing hz would give other pitches than
        // intended.
        phase += kTau * hz / kRate;
        clip.samples[i] = std::sin(phase) * Pluck(t, 0.002f, 0.022f);
    }
    SetPeak(clip, 0.45f);
    FadeEdges(clip, 0.0f, 0.015f);
    return clip;
}

// A gentle falling "uh-oh": two soft tones, never a buzzer.
Clip Wrong() {
    Clip clip = Silence(0.5f);
    struct Tone {
        float start, length, hz;
    };
    // The first tone fades out until 0.21 s while the second starts at 0.17 s, so they overlap and
    // are summed.
    const Tone tones[] = {{0.0f, 0.16f, NoteHz(67)}, {0.17f, 0.3f, NoteHz(63)}};
    for (const Tone& tone : tones)
        for (std::size_t i = 0; i < clip.samples.size(); ++i) {
            float t = Time(i) - tone.start;
            if (t < 0 || t > tone.length + 0.05f) continue;
            float env = Pluck(t, 0.012f, tone.length * 0.6f);
            // A straight 50 ms release down to zero, ending just where the test above starts to
            // skip samples, so that the tone does not stop with a click.
            if (t > tone.length) env *= 1.0f - (t - tone.length) / 0.05f;
            float wobble = 1.0f + 0.006f * std::sin(kTau * 6 * t);
            float x = kTau * tone.hz * wobble * t;
            clip.samples[i] += env * (std::sin(x) + 0.25f * std::sin(3 * x) + 0.1f * std::sin(2 * x));
        }
    SetPeak(clip, 0.5f);
    FadeEdges(clip, 0.0f, 0.03f);
    return clip;
}

// A board rattling on its ropes: quick wooden knocks, alternating high and low.
Clip Shake() {
    Clip clip = Silence(0.55f);
    Noise noise(21);
    LowPass wood(1800, kRate);
    // Nine knocks 55 ms apart, the last starting at 0.44 s. Each is cut after 50 ms, so no two
    // overlap, and the level falls from 1.0 to 0.44. Noise and filter run on from knock to knock,
    // which gives each a different grain.
    for (int k = 0; k < 9; ++k) {
        float start = k * 0.055f;
        float hz = (k % 2 == 0) ? 420.0f : 330.0f;
        float level = 1.0f - k * 0.07f;
        for (std::size_t i = std::size_t(start * kRate); i < clip.samples.size(); ++i) {
            float t = Time(i) - start;
            if (t > 0.05f) break;
            float knock = std::sin(kTau * hz * t) * Pluck(t, 0.001f, 0.012f);
            float grain = 0.5f * wood.Step(noise.Next()) * Pluck(t, 0.0005f, 0.004f);
            clip.samples[i] += level * (knock + grain);
        }
    }
    SetPeak(clip, 0.45f);
    FadeEdges(clip, 0.0f, 0.03f);
    return clip;
}

// A falling slide whistle, soft and a little wobbly.
Clip Fall() {
    Clip clip = Silence(0.8f);
    float phase = 0;
    for (std::size_t i = 0; i < clip.samples.size(); ++i) {
        float t = Time(i);
        float glide = t / 0.8f;
        // Two octaves down over the clip: 880 Hz at the start, 440 Hz at 0.4 s and 220 Hz at the
        // end, with a wobble of 1.2 percent either way seven times a second.
        float hz = 880.0f * std::pow(0.25f, glide) * (1.0f + 0.012f * std::sin(kTau * 7 * t));
        phase += kTau * hz / kRate;
        float env = std::min(1.0f, t / 0.02f) * (1.0f - glide) * (1.0f - glide * 0.3f);
        clip.samples[i] = env * (std::sin(phase) + 0.15f * std::sin(2 * phase));
    }
    SetPeak(clip, 0.4f);
    FadeEdges(clip, 0.0f, 0.05f);
    return clip;
}

// Something landing softly: a low thump with a light pluck on top.
Clip Drop() {
    Clip clip = Silence(0.3f);
    float phase = 0;
    for (std::size_t i = 0; i < clip.samples.size(); ++i) {
        float t = Time(i);
        // Starts at 160 Hz and sinks towards 70 Hz; after 0.03 s it is at about 103 Hz.
        float hz = 70 + 90 * std::exp(-t / 0.03f);
        phase += kTau * hz / kRate;
        float thump = std::sin(phase) * Pluck(t, 0.002f, 0.07f);
        float pluck = 0.3f * std::sin(kTau * 660 * t) * Pluck(t, 0.001f, 0.03f);
        clip.samples[i] = thump + pluck;
    }
    SetPeak(clip, 0.55f);
    FadeEdges(clip, 0.0f, 0.05f);
    return clip;
}

// A bubbly pop for a picture popping up: a quick upward sweep.
Clip Pop() {
    Clip clip = Silence(0.12f);
    float phase = 0;
    for (std::size_t i = 0; i < clip.samples.size(); ++i) {
        float t = Time(i);
        // Rises from 380 Hz towards 1480 Hz, and has reached about 1075 Hz after 0.025 s.
        float hz = 380 + 1100 * (1.0f - std::exp(-t / 0.025f));
        phase += kTau * hz / kRate;
        clip.samples[i] = std::sin(phase) * Pluck(t, 0.003f, 0.03f);
    }
    SetPeak(clip, 0.5f);
    FadeEdges(clip, 0.0f, 0.02f);
    return clip;
}

// A twinkle of small bells climbing a major pentatonic scale.
Clip Sparkle() {
    Clip clip = Silence(1.3f);
    const float notes[] = {84, 88, 91, 93, 96, 100, 103};
    for (int k = 0; k < 7; ++k) {
        // The bells start 75 ms apart and ring on over each other; the last starts at 0.45 s,
        // which leaves it 0.85 s to die away.
        float start = k * 0.075f;
        float hz = NoteHz(notes[k]);
        for (std::size_t i = std::size_t(start * kRate); i < clip.samples.size(); ++i) {
            float t = Time(i) - start;
            // The second partial is not a whole multiple of the first, which makes the tone
            // metallic, and it fades sooner.
            float bell = std::sin(kTau * hz * t) * Pluck(t, 0.002f, 0.28f) +
                         0.3f * std::sin(kTau * hz * 2.76f * t) * Pluck(t, 0.001f, 0.08f);
            clip.samples[i] += (1.0f - k * 0.08f) * bell;
        }
    }
    SetPeak(clip, 0.4f);
    FadeEdges(clip, 0.0f, 0.2f);
    return clip;
}

// The cart rolling away: a wheel rumble with clacks that slows, drops in pitch and fades.
Clip Cart() {
    Clip clip = Silence(2.4f);
    Noise noise(99);
    LowPass rumble(260, kRate);
    LowPass clack(2200, kRate);
    float wheel = 0;
    for (std::size_t i = 0; i < clip.samples.size(); ++i) {
        float t = Time(i);
        float away = t / 2.4f;
        float rate = 9.0f - 3.0f * away;
        // Counts clacks, at 9 a second slowing to 6. The whole part is dropped below, so beat runs
        // from 0 to 1 between one clack and the next.
        wheel += rate / kRate;
        float beat = wheel - std::floor(wheel);
        float body = rumble.Step(noise.Next()) * (0.7f + 0.3f * std::sin(kTau * wheel));
        // The decays and the pitch are measured in beats, not seconds, so they stretch as the
        // wheel slows: 300 cycles a beat at 9 beats a second is about 2700 Hz at the start, and
        // 220 at 6 is about 1320 Hz at the end.
        float knock = clack.Step(noise.Next()) * std::exp(-beat / 0.012f) * 0.6f +
                      0.5f * std::sin(kTau * (300 - 80 * away) * beat) * std::exp(-beat / 0.02f);
        float env = std::min(1.0f, t / 0.15f) * (1.0f - away) * (1.0f - away);
        clip.samples[i] = env * (2.5f * body + knock);
    }
    SetPeak(clip, 0.45f);
    FadeEdges(clip, 0.0f, 0.2f);
    return clip;
}

// A soft two-note chime for a picture put in its right place.
Clip Chime() {
    Clip clip = Silence(0.9f);
    const float notes[] = {79, 84};
    // The second note enters 0.11 s after the first, which is still ringing, so both are added
    // into the buffer.
    for (int k = 0; k < 2; ++k) {
        float start = k * 0.11f;
        float hz = NoteHz(notes[k]);
        for (std::size_t i = std::size_t(start * kRate); i < clip.samples.size(); ++i) {
            float t = Time(i) - start;
            clip.samples[i] += std::sin(kTau * hz * t) * Pluck(t, 0.004f, 0.35f) +
                               0.2f * std::sin(kTau * hz * 2.0f * t) * Pluck(t, 0.002f, 0.12f);
        }
    }
    SetPeak(clip, 0.3f);
    FadeEdges(clip, 0.0f, 0.2f);
    return clip;
}

}  // namespace

std::map<std::string, Clip> MakeSounds() {
    std::map<std::string, Clip> sounds;
    sounds["click"] = Click();
    sounds["wrong"] = Wrong();
    sounds["sfx/press"] = Press();
    sounds["sfx/shake"] = Shake();
    sounds["sfx/fall"] = Fall();
    sounds["sfx/drop"] = Drop();
    sounds["sfx/pop"] = Pop();
    sounds["sfx/sparkle"] = Sparkle();
    sounds["sfx/cart"] = Cart();
    sounds["sfx/chime"] = Chime();
    return sounds;
}

}  // namespace lg::content
