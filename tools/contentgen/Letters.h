#pragma once

#include <map>
#include <string>

#include "Image.h"

// Capital and small letter sprites in Andika Bold, drawn as SVG from the font's own outlines: a white face,
// so that the game's tint shows its colour, inside a thin dark outline, so that the letter reads on light
// and dark backgrounds alike. Being vector, a letter is sharp at whatever size the game shows it.
namespace lg::content {

constexpr int kLetterSize = 256;

struct LetterSprite {
    std::string svg;  // kLetterSize square
    Image raster;     // the SVG drawn at kLetterSize, for the sheets
};

struct LetterSprites {
    std::map<char, LetterSprite> capitals;  // keyed by the lower-case letter
    std::map<char, LetterSprite> smalls;
};

// Draws all 52 letters; empty with a message when the font cannot be read.
LetterSprites MakeLetters(const std::string& fontPath, std::string& error);

}  // namespace lg::content
