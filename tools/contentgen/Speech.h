#pragma once

#include <string>

#include "Clip.h"

// The game's voice: espeak-ng synthesising straight into memory, one clip per call.
namespace lg::content {

struct VoiceSettings {
    std::string name = "en-us+f5";
    int rate = 145;  // words per minute
    int pitch = 55;  // 0..100, espeak's default is 50
    int range = 60;  // pitch range, 0..100
};

class Speech {
  public:
    Speech() = default;
    ~Speech();
    Speech(const Speech&) = delete;
    Speech& operator=(const Speech&) = delete;

    // Starts the synthesiser; false with a message when it or the voice cannot be loaded.
    bool Start(std::string& error);

    // Selects the voice for the clips that follow; false when espeak does not know it.
    bool Use(const VoiceSettings& voice);

    // Speaks text; text inside [[ ]] is read as espeak phonemes. Raw, untrimmed samples.
    Clip Say(const std::string& text);

  private:
    bool started = false;
    int sampleRate = kSampleRate;
};

}  // namespace lg::content
