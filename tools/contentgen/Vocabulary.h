#pragma once

#include <string>
#include <string_view>
#include <vector>

// The game's picture words and letters, read from the game's own word table, with what contentgen needs to
// draw and speak each one.
namespace lg::content {

struct Word {
    std::string_view letter;  // the letter the word is listed under ("box" is under "x")
    std::string_view name;    // exactly as the game stores it ("x-ray fish" keeps hyphen and space)
    std::string_view emoji;  // Noto Color Emoji code points in hex, space-separated; empty when drawn by hand
    std::string_view speech;  // what the voice reads: usually the word itself
};

// Every word in the game's order: by letter, then in each letter's list order.
const std::vector<Word>& Words();

// The 26 letters in lower case, in order.
const std::vector<std::string>& LetterNames();

// What the voice says before the word, in the same breath, when the word clip is cut from a short phrase
// ("Look, a " for "cap"); empty for a word said alone.
std::string PhraseBefore(const Word& word);

// The word's picture path without its ending: letter + "/" + word.
std::string PicturePath(const Word& word);

}  // namespace lg::content
