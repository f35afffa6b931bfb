#pragma once

#include <string>
#include <vector>

struct ps_decoder_s;

// Debian's offline speech recogniser (pocketsphinx with its en-us model), used to hear the built word clips
// the way a listener who knows only the game's words would, and the way one who knows all of English would.
namespace lg::content {

class Recogniser {
  public:
    // Loads the model and a grammar that accepts exactly one of `words`.
    explicit Recogniser(const std::vector<std::string>& words);
    ~Recogniser();
    Recogniser(const Recogniser&) = delete;
    Recogniser& operator=(const Recogniser&) = delete;

    // Empty when the model or the grammar did not load; otherwise what went wrong.
    const std::string& Error() const { return error; }

    // What the grammar search hears in the samples (any rate, -1..1); empty when it hears nothing.
    std::string HearWord(const std::vector<float>& samples, int sampleRate);

    // What the open-vocabulary search (the model's English language model) hears.
    std::string HearAnything(const std::vector<float>& samples, int sampleRate);

  private:
    std::string Decode(const char* search, const std::vector<float>& samples, int sampleRate);

    ps_decoder_s* decoder = nullptr;
    std::string error;
};

// How a recogniser heard the word clips of a folder (folder/<word>.wav).
struct WordHearing {
    std::string word;
    std::string withWords;  // heard with the grammar of the words
    std::string open;       // heard with the open vocabulary
    bool missing = false;   // no readable clip
};

struct Hearing {
    std::vector<WordHearing> words;
    int rightWithWords = 0;
    int rightOpen = 0;

    // The words not heard right with the grammar: "cap (heard as "cat"), ..."; empty when there are none.
    std::string Misheard() const;
};

// Hears each word's clip both ways.
Hearing HearWords(Recogniser& recogniser, const std::vector<std::string>& words, const std::string& folder);

// The recogniser's input: the samples at 16 kHz, 16-bit, between `padSeconds` of quiet on each side, over a
// faint noise floor (a fixed seed, so that the result is the same on every run).
std::vector<short> ForRecogniser(const std::vector<float>& samples, int sampleRate, double padSeconds);

}  // namespace lg::content
