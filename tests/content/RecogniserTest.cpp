// Hears every built word clip with the offline recogniser: a voice that a child can understand is one that
// a recogniser knowing only the game's words hears right nearly every time.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ContentCheck.h"
#include "Recogniser.h"
#include "data/DataFeed.h"

namespace lg::content {
namespace {

// At least this many of the 90 word clips must be heard right with the grammar of the 90 words. The game's
// voice (Festival's slt HTS voice, each word cut from "Look, a ...!") reaches 86; the ones it loses are cap
// (heard as cat), nut (net), quill (quail) and car. espeak-ng's en-us+f5, the voice before it, reaches 65.
constexpr int kLeastHeardRight = 85;
// With the open vocabulary the cut-out words are heard right for 39 (the same voice saying each word alone:
// 36). A cut that keeps the end of "a" before the word ("uh-ball") drops this to 31, or 36 under a fade.
constexpr int kLeastHeardOpen = 38;

std::vector<std::string> GameWords() {
    std::vector<std::string> words;
    for (const auto& letterWords : DataFeed::PHONIC_VALUES)
        words.insert(words.end(), letterWords.begin(), letterWords.end());
    return words;
}

TEST(ContentVoice, RecogniserHearsTheWordClipsRight) {
    std::vector<std::string> words = GameWords();
    Recogniser recogniser(words);
    ASSERT_EQ(recogniser.Error(), "");
    Hearing hearing = HearWords(recogniser, words, std::string(LG_TEST_CONTENT) + "/words");
    std::string misheard = hearing.Misheard();
    std::printf("word clips heard right: %d of %zu with the game's words, %d of %zu with open vocabulary\n",
                hearing.rightWithWords, words.size(), hearing.rightOpen, words.size());
    std::printf("misheard: %s\n", misheard.empty() ? "none" : misheard.c_str());
    EXPECT_GE(hearing.rightWithWords, kLeastHeardRight) << "misheard: " << misheard;
    EXPECT_GE(hearing.rightOpen, kLeastHeardOpen);
}

// The recogniser itself must be able to tell the words apart: fed a clip of one word, it names that word,
// and fed a clip of another word, it names the other one. Silence is not heard as a word.
TEST(ContentVoice, RecogniserTellsWordsApartAndHearsNothingInSilence) {
    std::vector<std::string> words = GameWords();
    Recogniser recogniser(words);
    ASSERT_EQ(recogniser.Error(), "");
    std::string folder = std::string(LG_TEST_CONTENT) + "/words/";
    auto elephant = ReadWav(folder + "elephant.wav");
    auto banana = ReadWav(folder + "banana.wav");
    ASSERT_TRUE(elephant && banana);
    EXPECT_EQ(recogniser.HearWord(elephant->samples, elephant->sampleRate), "elephant");
    EXPECT_EQ(recogniser.HearWord(banana->samples, banana->sampleRate), "banana");
    std::vector<float> silence(22050, 0.0f);
    EXPECT_EQ(recogniser.HearWord(silence, 22050), "");
}

}  // namespace
}  // namespace lg::content
