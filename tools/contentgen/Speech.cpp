#include "Speech.h"

#include <festival/festival.h>

#include <cstdio>

namespace lg::content {

namespace {

// Festival's voice function for the slt HTS voice.
constexpr const char* kVoiceCommand = "(voice_cmu_us_slt_arctic_hts)";
// Room for Festival's Lisp heap, in cells (its own programs use the same).
constexpr int kHeapCells = 10000000;

bool festivalStarted = false;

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

Clip Speech::Say(const std::string& text) {
    Clip clip;
    if (!started) return clip;
    // The text goes to Festival as a string value, never into a Lisp expression.
    EST_Wave wave;
    if (!festival_text_to_wave(text.c_str(), wave) || wave.num_samples() == 0) return clip;
    wave.resample(kSampleRate);
    clip.sampleRate = kSampleRate;
    clip.samples.resize(std::size_t(wave.num_samples()));
    for (int i = 0; i < wave.num_samples(); ++i)
        clip.samples[std::size_t(i)] = float(wave.a_no_check(i)) / 32768.0f;
    return clip;
}

}  // namespace lg::content
