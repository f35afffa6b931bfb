#include "Speech.h"

#include <festival/festival.h>

#include <EST_wave_aux.h>

#include <algorithm>
#include <cstdio>

namespace lg::content {

namespace {

// Festival's voice function for the slt HTS voice.
constexpr const char* kVoiceCommand = "(voice_cmu_us_slt_arctic_hts)";
// Room for Festival's Lisp heap, in cells (its own programs use the same).
constexpr int kHeapCells = 10000000;

bool festivalStarted = false;

// Air kept after the last phoneme of a cut-out word, so that a final stop's release is not lost.
constexpr float kReleaseSeconds = 0.06f;
// The HTS engine's wave runs this far behind its phoneme timings: a cut made right at a boundary keeps the
// end of the phoneme before it (measured on the closures of c, p and t after "a": about 15 ms).
constexpr float kWaveLagSeconds = 0.015f;
// The fade a cut-out word starts with, so that what is left of the phoneme before it cannot be heard.
constexpr float kCutFadeSeconds = 0.01f;

// How many whitespace-separated tokens the text holds; Festival makes one Token item of each.
int CountTokens(const std::string& text) {
    int count = 0;
    bool inToken = false;
    for (char c : text) {
        bool space = c == ' ' || c == '\t' || c == '\n';
        if (!space && !inToken) ++count;
        inToken = !space;
    }
    return count;
}

Clip FromWave(const EST_Wave& wave, int from, int to) {
    Clip clip;
    clip.sampleRate = wave.sample_rate();
    for (int i = std::max(0, from); i < std::min(to, wave.num_samples()); ++i)
        clip.samples.push_back(float(wave.a_no_check(i)) / 32768.0f);
    return clip.sampleRate == kSampleRate ? clip : Resampled(clip, kSampleRate);
}

}  // namespace

bool Speech::Start(std::string& error) {
    if (!festivalStarted) {
        festival_initialize(1, kHeapCells);
        festivalStarted = true;
    }
    if (!festival_eval_command(kVoiceCommand)) {
        error = "Festival has no voice cmu_us_slt_arctic_hts (is festvox-us-slt-hts installed?)";
        return false;
    }
    started = true;
    return true;
}

void Speech::Use(const VoiceSettings& voice) {
    if (!started) return;
    // The HTS engine takes its speed ("-r") from this list; the list is rebuilt from the voice's own
    // settings each time. Only a number goes into the command.
    char command[256];
    std::snprintf(command, sizeof command,
                  "(begin (if (not (boundp 'lg_hts_params)) (set! lg_hts_params hts_engine_params))"
                  " (set! hts_engine_params (append lg_hts_params (list (list \"-r\" %.3f)))))",
                  voice.rate);
    festival_eval_command(command);
}

// Cut at the phonemes as well: the voice's own pauses around the text go, and with them a little noise
// that the HTS engine leaves at the very end of its wave.
Clip Speech::Say(const std::string& text) {
    return SayWithin("", text, "");
}

Clip Speech::SayWithin(const std::string& before, const std::string& words, const std::string& after) {
    if (!started) return {};
    // The phrase reaches Festival as the value of a variable; the command that speaks it is fixed text.
    siod_set_lval("lg_phrase", strintern((before + words + after).c_str()));
    if (!festival_eval_command("(set! lg_utterance (utt.synth (eval (list 'Utterance 'Text lg_phrase))))"))
        return {};
    EST_Utterance* utterance = ::utterance(siod_get_lval("lg_utterance", nullptr));
    if (!utterance || !utterance->relation_present("Segment") || !utterance->relation_present("Wave"))
        return {};

    // The words wanted are those made from the tokens after the ones of `before`.
    std::vector<EST_Item*> tokens;
    for (EST_Item* token = utterance->relation("Token")->head(); token; token = inext(token))
        tokens.push_back(token);
    std::size_t firstToken = std::size_t(CountTokens(before));
    auto wanted = [&](EST_Item* segment) {
        // Segment -> syllable -> word in the syllable structure, word -> token in the token tree; a pause
        // belongs to no word.
        EST_Item* inSyllable = as(segment, "SylStructure");
        EST_Item* syllable = inSyllable ? parent(inSyllable) : nullptr;
        EST_Item* word = syllable ? parent(syllable) : nullptr;
        EST_Item* inToken = word ? as(word, "Token") : nullptr;
        EST_Item* token = inToken ? parent(inToken) : nullptr;
        auto at = std::find(tokens.begin(), tokens.end(), token);
        return token && std::size_t(at - tokens.begin()) >= firstToken;
    };
    float start = -1, end = -1, previousEnd = 0;
    for (EST_Item* segment = utterance->relation("Segment")->head(); segment; segment = inext(segment)) {
        float segmentEnd = segment->F("end");
        if (wanted(segment)) {
            if (start < 0) start = previousEnd;
            end = segmentEnd;
        }
        previousEnd = segmentEnd;
    }
    EST_Wave* wave = ::wave(utterance->relation("Wave")->head()->f("wave"));
    if (!wave || start < 0) return {};
    int rate = wave->sample_rate();
    start += before.empty() ? 0.0f : kWaveLagSeconds;
    Clip clip = FromWave(*wave, int(start * float(rate)),
                         int((end + kWaveLagSeconds + kReleaseSeconds) * float(rate)));
    if (!before.empty()) FadeEdges(clip, kCutFadeSeconds, 0.0f);
    return clip;
}

}  // namespace lg::content
