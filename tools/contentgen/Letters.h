#pragma once

#include <map>
#include <string>

#include "Image.h"

// Capital and small letter sprites in Andika Bold: a white face, so that the game's tint shows its colour,
// inside a soft dark outline, so that the letter reads on light and dark backgrounds alike.
namespace lg::content {

constexpr int kLetterSize = 256;

struct LetterSprites {
    std::map<char, Image> capitals;  // keyed by the lower-case letter
    std::map<char, Image> smalls;
};

// Draws all 52 letters; empty with a message when the font cannot be opened.
LetterSprites MakeLetters(const std::string& fontPath, std::string& error);

}  // namespace lg::content
