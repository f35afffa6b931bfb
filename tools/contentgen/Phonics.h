#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Clip.h"

struct cst_voice_struct;  // flite's voice

// The letters' phonic sounds, cut out of carrier words that start with (or hold) the sound. flite's slt voice
// (the same speaker as the word voice) reports where each phoneme ends, so a cut keeps just the consonant,
// and for a stop only a short piece of the vowel after it.
namespace lg::content {

struct PhonicCut {
    std::string_view letter;   // lower case
    std::string_view carrier;  // the word the sound is cut from
    std::string_view first;    // the first phoneme kept (flite's names: "b", "ae", "k" ...)
    std::string_view last;     // the last phoneme kept, at or after the first
    float vowelSeconds;        // how much of the phoneme after `last` is kept as well
    float stretch;             // how much slower than normal the carrier is spoken (held sounds ring on)
};

// The cut of each of the 26 letters, in order.
const std::vector<PhonicCut>& PhonicCuts();

class Phonics {
  public:
    Phonics();
    Phonics(const Phonics&) = delete;
    Phonics& operator=(const Phonics&) = delete;

    // False when flite's voice did not load.
    bool Ready() const { return voice != nullptr; }

    // Synthesises the carrier and cuts the sound out, at the game's rate, faded at both ends; empty with a
    // message when the carrier does not hold the phonemes asked for.
    Clip Cut(const PhonicCut& cut, std::string& error);

  private:
    cst_voice_struct* voice = nullptr;
};

}  // namespace lg::content
