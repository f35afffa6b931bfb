/*
 * Feeds word clips to pocketsphinx offline and gives back the text it heard. The constructor loads
 * the model and dictionary, then registers two searches on the one decoder: "words", a grammar of
 * just the given words, and "english", a general language model. HearWord and HearAnything differ
 * only in which search they name to Decode, which brings the clip to 16 kHz 16-bit samples and
 * decodes it as one utterance. A failed set-up leaves a message in error, and from then on Decode
 * returns an empty string, so callers check the error before trusting an empty answer.
 */
#include "Recogniser.h"

#include <pocketsphinx.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace lg::content {

namespace {

constexpr const char* kModel = "/usr/share/pocketsphinx/model/en-us/en-us";
constexpr const char* kDictionary = "/usr/share/pocketsphinx/model/en-us/cmudict-en-us.dict";
constexpr const char* kLanguageModel = "/usr/share/pocketsphinx/model/en-us/en-us.lm.bin";
constexpr int kRecogniserRate = 16000;
// The noise floor, in 16-bit steps: far under the voice, enough that silence is never exactly zero.
constexpr float kNoiseSigma = 10.0f;
// A fixed seed gives a clip the same noise on each call, so its result does not vary between runs.
constexpr unsigned kNoiseSeed = 1;
// Half the width of the resampling filter, in input samples.
constexpr int kFilterHalfWidth = 24;

}  // namespace

// Puts padSeconds of silence at both ends before resampling. One second at 22050 Hz with 0.2 s of
// padding becomes 30870 samples; the step is 1.378125, so 22400 samples come out, 1.4 s at 16 kHz.
std::vector<short> ForRecogniser(const std::vector<float>& samples, int sampleRate, double padSeconds) {
    std::vector<float> padded(std::size_t(padSeconds * sampleRate), 0.0f);
    padded.insert(padded.end(), samples.begin(), samples.end());
    padded.resize(padded.size() + std::size_t(padSeconds * sampleRate), 0.0f);

    // A windowed-sinc low-pass at 90 % of the new Nyquist frequency, evaluated at each output instant.
    double step = double(sampleRate) / kRecogniserRate;
    // A fraction of the input's Nyquist frequency: about 0.653 from 22050 Hz. The cap at 1 matters
    // when the input rate is lower than the output rate.
    double cutoff = std::min(1.0, 0.9 / step);
    std::size_t count = std::size_t(double(padded.size()) / step);
    std::vector<short> out(count);
    std::mt19937 random(kNoiseSeed);
    std::normal_distribution<float> noise(0.0f, kNoiseSigma);
    for (std::size_t j = 0; j < count; ++j) {
        double t = double(j) * step;
        long centre = long(std::floor(t));
        double sum = 0;
        for (long k = centre - kFilterHalfWidth + 1; k <= centre + kFilterHalfWidth; ++k) {
            if (k < 0 || k >= long(padded.size())) continue;
            double d = t - double(k);
            double x = std::numbers::pi * d * cutoff;
            // At d = 0 the quotient would be 0/0; its limit is 1.
            double sinc = d == 0 ? 1.0 : std::sin(x) / x;
            double window = 0.5 + 0.5 * std::cos(std::numbers::pi * d / kFilterHalfWidth);
            sum += padded[std::size_t(k)] * cutoff * sinc * window;
        }
        // Filtering can overshoot full scale, so the value is clamped before it is narrowed to
        // short.
        double value = sum * 32767.0 + noise(random);
        out[j] = short(std::clamp(std::lround(value), -32768L, 32767L));
    }
    return out;
}

Recogniser::Recogniser(const std::vector<std::string>& words) {
    cmd_ln_t* config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", kModel, "-dict", kDictionary, "-logfn",
                                   "/dev/null", nullptr);
    decoder = config ? ps_init(config) : nullptr;
    // ps_init keeps its own reference to the config, so this one is released on success and
    // failure alike.
    if (config) cmd_ln_free_r(config);
    if (!decoder) {
        error = std::string("pocketsphinx did not load its model from ") + kModel;
        return;
    }
    std::string grammar = "#JSGF V1.0;\ngrammar words;\npublic <word> = ";
    for (std::size_t i = 0; i < words.size(); ++i) grammar += (i ? " | " : "") + words[i];
    grammar += ";\n";
    if (ps_set_jsgf_string(decoder, "words", grammar.c_str()) != 0)
        error = "pocketsphinx did not take the grammar of the words (is one missing from its dictionary?)";
    else if (ps_set_lm_file(decoder, "english", kLanguageModel) != 0)
        error = std::string("pocketsphinx did not load ") + kLanguageModel;
}

Recogniser::~Recogniser() {
    if (decoder) ps_free(decoder);
}

std::string Recogniser::Decode(const char* search, const std::vector<float>& samples, int sampleRate) {
    if (!error.empty() || ps_set_search(decoder, search) != 0) return "";
    std::vector<short> input = ForRecogniser(samples, sampleRate, 0.2);
    ps_start_utt(decoder);
    // The last two flags ask for a full search and say that the buffer holds the whole utterance.
    ps_process_raw(decoder, input.data(), input.size(), FALSE, TRUE);
    ps_end_utt(decoder);
    int32 score = 0;
    const char* heard = ps_get_hyp(decoder, &score);
    return heard ? heard : "";
}

std::string Recogniser::HearWord(const std::vector<float>& samples, int sampleRate) {
    return Decode("words", samples, sampleRate);
}

std::string Recogniser::HearAnything(const std::vector<float>& samples, int sampleRate) {
    return Decode("english", samples, sampleRate);
}

}  // namespace lg::content
