#pragma once

#include <string>
#include <string_view>
#include <vector>

// The game's 90 picture words and 26 letters, with what contentgen needs to draw and speak each one.
namespace lg::content {

struct Word {
    std::string_view letter;  // the letter the word is listed under ("box" is under "x")
    std::string_view name;    // exactly as the game stores it ("x-ray fish" keeps hyphen and space)
    std::string_view emoji;  // Noto Color Emoji code points in hex, space-separated; empty when drawn by hand
    std::string_view speech;  // what the voice reads: the word itself, or [[phonemes]]
};

struct Letter {
    std::string_view letter;   // lower case, "a" to "z"
    std::string_view phonics;  // espeak phoneme input of the letter's sound
};

// All 90 words in the game's order: by letter, then in each letter's list order.
const std::vector<Word>& Words();

// The 26 letters in order.
const std::vector<Letter>& Letters();

// The word's picture path without its ending: letter + "/" + word.
std::string PicturePath(const Word& word);

}  // namespace lg::content
