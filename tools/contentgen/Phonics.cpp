#include "Phonics.h"

extern "C" {
#include <flite/flite.h>
cst_voice* register_cmu_us_slt(const char* voxdir);
}

#include <algorithm>

namespace lg::content {

namespace {

// Fades at each end of a cut, so that it starts and stops without a click.
constexpr float kFadeIn = 0.005f;
constexpr float kFadeOut = 0.02f;

}  // namespace

// Stops keep their burst and 50 ms of the vowel, which is heard as a short, light "uh" at most; held sounds
// (f, l, m, n, r, s, v, z) are cut from a slowed carrier and keep nothing of the vowel; vowels are the short
// vowel alone. c and k are the same sound; q is /kw/ and x is /ks/.
const std::vector<PhonicCut>& PhonicCuts() {
    static const std::vector<PhonicCut> cuts = {
        {"a", "ant", "ae", "ae", 0.0f, 1.3f},  {"b", "bus", "b", "b", 0.05f, 1.0f},
        {"c", "cup", "k", "k", 0.05f, 1.0f},   {"d", "duck", "d", "d", 0.05f, 1.0f},
        {"e", "egg", "eh", "eh", 0.0f, 1.5f},  {"f", "fun", "f", "f", 0.0f, 2.5f},
        {"g", "gum", "g", "g", 0.05f, 1.0f},   {"h", "hot", "hh", "hh", 0.05f, 1.5f},
        {"i", "it", "ih", "ih", 0.0f, 1.5f},   {"j", "jam", "jh", "jh", 0.05f, 1.0f},
        {"k", "cup", "k", "k", 0.05f, 1.0f},   {"l", "lip", "l", "l", 0.0f, 2.5f},
        {"m", "mud", "m", "m", 0.0f, 2.5f},    {"n", "nut", "n", "n", 0.0f, 2.5f},
        {"o", "odd", "aa", "aa", 0.0f, 1.3f},  {"p", "pig", "p", "p", 0.05f, 1.0f},
        {"q", "queen", "k", "w", 0.05f, 1.0f}, {"r", "run", "r", "r", 0.0f, 2.5f},
        {"s", "sun", "s", "s", 0.0f, 2.5f},    {"t", "top", "t", "t", 0.05f, 1.0f},
        {"u", "up", "ah", "ah", 0.0f, 1.5f},   {"v", "van", "v", "v", 0.0f, 2.5f},
        {"w", "wet", "w", "w", 0.05f, 1.0f},   {"x", "fox", "k", "s", 0.0f, 1.5f},
        {"y", "yes", "y", "y", 0.05f, 1.0f},   {"z", "zoo", "z", "z", 0.0f, 2.5f},
    };
    return cuts;
}

Phonics::Phonics() {
    flite_init();
    voice = register_cmu_us_slt(nullptr);
}

Clip Phonics::Cut(const PhonicCut& cut, std::string& error) {
    Clip clip;
    if (!voice) {
        error = "flite's slt voice did not load";
        return clip;
    }
    feat_set_float(voice->features, "duration_stretch", cut.stretch);
    cst_utterance* utterance = flite_synth_text(std::string(cut.carrier).c_str(), voice);
    cst_wave* wave = utterance ? utt_wave(utterance) : nullptr;
    if (!wave) {
        error = "flite could not say \"" + std::string(cut.carrier) + "\"";
        if (utterance) delete_utterance(utterance);
        return clip;
    }
    // The kept span runs from the start of `first` to the end of `last`, plus a piece of the next phoneme.
    float start = -1, end = -1, previousEnd = 0;
    for (cst_item* s = relation_head(utt_relation(utterance, "Segment")); s; s = item_next(s)) {
        std::string name = item_feat_string(s, "name");
        float segmentEnd = item_feat_float(s, "end");
        if (start < 0 && name == cut.first) start = previousEnd;
        if (start >= 0 && end < 0 && name == cut.last) {
            end = segmentEnd;
            if (item_next(s)) end = std::min(item_feat_float(item_next(s), "end"), end + cut.vowelSeconds);
        }
        previousEnd = segmentEnd;
    }
    if (start < 0 || end <= start) {
        error = "\"" + std::string(cut.carrier) + "\" has no " + std::string(cut.first) + " .. " +
                std::string(cut.last);
        delete_utterance(utterance);
        return clip;
    }
    // flite speaks at 16 kHz; its own resampler copies between overlapping buffers, so ours is used.
    Clip spoken;
    spoken.sampleRate = cst_wave_sample_rate(wave);
    int total = cst_wave_num_samples(wave);
    int from = std::clamp(int(start * spoken.sampleRate), 0, total);
    int to = std::clamp(int(end * spoken.sampleRate), from, total);
    for (int i = from; i < to; ++i) spoken.samples.push_back(float(cst_wave_samples(wave)[i]) / 32768.0f);
    clip = Resampled(spoken, kSampleRate);
    delete_utterance(utterance);
    FadeEdges(clip, kFadeIn, kFadeOut);
    return clip;
}

}  // namespace lg::content
