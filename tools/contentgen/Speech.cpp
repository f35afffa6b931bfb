#include "Speech.h"

#include <espeak-ng/speak_lib.h>

namespace lg::content {

namespace {

// espeak hands over the samples of a synchronous call through this callback, with our clip as user data.
int Collect(short* samples, int count, espeak_EVENT* events) {
    if (!samples || !events) return 0;
    auto* clip = static_cast<Clip*>(events->user_data);
    if (!clip) return 0;
    for (int i = 0; i < count; ++i) clip->samples.push_back(float(samples[i]) / 32768.0f);
    return 0;
}

}  // namespace

Speech::~Speech() {
    if (started) espeak_Terminate();
}

bool Speech::Start(std::string& error) {
    int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
    if (rate <= 0) {
        error = "espeak-ng did not start (is espeak-ng-data installed?)";
        return false;
    }
    sampleRate = rate;
    started = true;
    espeak_SetSynthCallback(Collect);
    return true;
}

bool Speech::Use(const VoiceSettings& voice) {
    if (!started || espeak_SetVoiceByName(voice.name.c_str()) != EE_OK) return false;
    espeak_SetParameter(espeakRATE, voice.rate, 0);
    espeak_SetParameter(espeakPITCH, voice.pitch, 0);
    espeak_SetParameter(espeakRANGE, voice.range, 0);
    return true;
}

Clip Speech::Say(const std::string& text) {
    Clip clip;
    clip.sampleRate = sampleRate;
    if (!started) return clip;
    espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8 | espeakPHONEMES,
                 nullptr, &clip);
    espeak_Synchronize();
    return clip;
}

}  // namespace lg::content
