/*
 * Decodes word clips to text with one pocketsphinx decoder that holds two searches: a grammar of
 * the given words and a general English language model. HearWord and HearAnything name the search,
 * and Decode converts the samples with ForRecogniser, runs them as one utterance and returns the
 * best guess. HearWords does this for a folder of clips and counts exact matches, which Misheard
 * turns into a readable list.
 */
#include "Recogniser.h"

#include "Clip.h"
#include "ContentCheck.h"

#include <pocketsphinx.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace lg::content {

namespace {

constexpr const char* kModel = "/usr/share/pocketsphinx/model/en-us/en-us";
constexpr const char* kDictionary = "/usr/share/pocketsphinx/model/en-us/cmudict-en-us.dict";
constexpr const char* kLanguageModel = "/usr/share/pocketsphinx/model/en-us/en-us.lm.bin";
constexpr int kRecogniserRate = 16000;
// The noise floor, in 16-bit steps: far under the voice, enough that silence is never exactly zero.
constexpr float kNoiseSigma = 10.0f;
constexpr unsigned kNoiseSeed = 1;

}  // namespace

// The padding goes on before resampling, so it is counted at the source rate: 0.2 s at 48000 Hz is
// 9600 zeros on each side. The noise comes last and so covers the padding too.
std::vector<short> ForRecogniser(const std::vector<float>& samples, int sampleRate, double padSeconds) {
    Clip padded;
    padded.sampleRate = sampleRate;
    padded.samples.assign(std::size_t(padSeconds * sampleRate), 0.0f);
    padded.samples.insert(padded.samples.end(), samples.begin(), samples.end());
    padded.samples.resize(padded.samples.size() + std::size_t(padSeconds * sampleRate), 0.0f);
    Clip resampled = Resampled(padded, kRecogniserRate);
    std::vector<short> out(resampled.samples.size());
    // A new generator for each call, so that a clip's noise does not depend on the clips converted
    // before it.
    std::mt19937 random(kNoiseSeed);
    std::normal_distribution<float> noise(0.0f, kNoiseSigma);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double value = double(resampled.samples[i]) * 32767.0 + noise(random);
        // A sample of 1.0 is already 32767, so the noise can push it past the 16-bit range; the
        // clamp keeps it from wrapping round to a negative value.
        out[i] = short(std::clamp(std::lround(value), -32768L, 32767L));
    }
    return out;
}

Recogniser::Recogniser(const std::vector<std::string>& words) {
    cmd_ln_t* config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", kModel, "-dict", kDictionary, "-logfn",
                                   "/dev/null", nullptr);
    decoder = config ? ps_init(config) : nullptr;
    if (config) cmd_ln_free_r(config);
    if (!decoder) {
        error = std::string("pocketsphinx did not load its model from ") + kModel;
        return;
    }
    std::string grammar = "#JSGF V1.0;\ngrammar words;\npublic <word> = ";
    for (std::size_t i = 0; i < words.size(); ++i) grammar += (i ? " | " : "") + words[i];
    grammar += ";\n";
    // The search names must match those that HearWord and HearAnything pass to Decode. A failure
    // here leaves the decoder allocated, but the error makes Decode return empty text.
    if (ps_set_jsgf_string(decoder, "words", grammar.c_str()) != 0)
        error = "pocketsphinx did not take the grammar of the words (is one missing from its dictionary?)";
    else if (ps_set_lm_file(decoder, "english", kLanguageModel) != 0)
        error = std::string("pocketsphinx did not load ") + kLanguageModel;
}

Recogniser::~Recogniser() {
    if (decoder) ps_free(decoder);
}

std::string Recogniser::Decode(const char* search, const std::vector<float>& samples, int sampleRate) {
    // The error is tested first because the decoder is null when the model did not load.
    if (!error.empty() || ps_set_search(decoder, search) != 0) return "";
    std::vector<short> input = ForRecogniser(samples, sampleRate, 0.2);
    ps_start_utt(decoder);
    ps_process_raw(decoder, input.data(), input.size(), FALSE, TRUE);
    ps_end_utt(decoder);
    int32 score = 0;
    // Null when nothing was recognised. The text belongs to the decoder, so it is returned as a
    // copy.
    const char* heard = ps_get_hyp(decoder, &score);
    return heard ? heard : "";
}

std::string Recogniser::HearWord(const std::vector<float>& samples, int sampleRate) {
    return Decode("words", samples, sampleRate);
}

std::string Recogniser::HearAnything(const std::vector<float>& samples, int sampleRate) {
    return Decode("english", samples, sampleRate);
}

std::string Hearing::Misheard() const {
    std::string text;
    for (const WordHearing& heard : words) {
        if (!heard.missing && heard.withWords == heard.word) continue;
        if (!text.empty()) text += ", ";
        text += heard.word + (heard.missing ? " (missing)" : " (heard as \"" + heard.withWords + "\")");
    }
    return text;
}

Hearing HearWords(Recogniser& recogniser, const std::vector<std::string>& words, const std::string& folder) {
    Hearing hearing;
    for (const std::string& word : words) {
        WordHearing heard{word, "", "", false};
        auto wav = ReadWav(folder + "/" + word + ".wav");
        // A recogniser with an Error() hears nothing, so its clips come out as misheard, not
        // missing; the counts mean something only when Error() is empty.
        if (wav) {
            heard.withWords = recogniser.HearWord(wav->samples, wav->sampleRate);
            heard.open = recogniser.HearAnything(wav->samples, wav->sampleRate);
        }
        heard.missing = !wav.has_value();
        hearing.rightWithWords += !heard.missing && heard.withWords == word;
        hearing.rightOpen += !heard.missing && heard.open == word;
        hearing.words.push_back(heard);
    }
    return hearing;
}

}  // namespace lg::content
