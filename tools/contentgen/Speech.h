#pragma once

#include <string>

#include "Clip.h"

// The game's voice: Festival with the CMU ARCTIC "slt" HTS voice (a warm American female voice),
// synthesising straight into memory, one clip per call. Festival keeps one interpreter per process, so a
// process holds at most one started Speech.
namespace lg::content {

struct VoiceSettings {
    // Speaking speed: 1 is the voice's own; below 1 is slower.
    double rate = 1.0;
};

class Speech {
  public:
    Speech() = default;
    Speech(const Speech&) = delete;
    Speech& operator=(const Speech&) = delete;

    // Starts Festival and loads the voice; false with a message when either cannot be loaded.
    bool Start(std::string& error);

    // Sets the speed of the clips that follow.
    void Use(const VoiceSettings& voice);

    // Speaks text, resampled to the game's rate, from its first phoneme to its last; not yet trimmed of
    // quiet or levelled. Empty when synthesis failed.
    Clip Say(const std::string& text);

    // Speaks `before + words + after` as one phrase and keeps only the part of `words`: a word said at the
    // end of a short phrase ("Look, a cap!") comes out rounder and clearer than the same word said alone.
    // Empty when synthesis failed.
    Clip SayWithin(const std::string& before, const std::string& words, const std::string& after);

  private:
    bool started = false;
};

}  // namespace lg::content
