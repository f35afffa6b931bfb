#pragma once

#include <string>

#include "Image.h"
#include "Vocabulary.h"

typedef struct _TTF_Font TTF_Font;

// The 90 word pictures: emoji from Noto Color Emoji, or SVG drawings of our own where no emoji says the word.
namespace lg::content {

// Every word picture is this big, with its visible part fitted into the box and centred.
constexpr int kPictureSize = 256;
constexpr int kPictureBox = 220;

// Rasterises an SVG file at the given width (height follows its proportions); empty when it cannot.
Image RasteriseSvg(const std::string& path, int width);

class PictureMaker {
  public:
    // Opens the emoji font; `sourceDir` is the content folder holding art/pictures/.
    PictureMaker(std::string emojiFont, std::string sourceDir);
    ~PictureMaker();
    PictureMaker(const PictureMaker&) = delete;
    PictureMaker& operator=(const PictureMaker&) = delete;

    // False with a message when the font cannot be opened.
    bool Ready(std::string& error) const;

    // The finished 256x256 picture of a word; empty with a message when nothing could be drawn.
    Image Make(const Word& word, std::string& error);

    // True when the word's picture comes from our own SVG drawing rather than an emoji.
    bool IsDrawn(const Word& word) const;

  private:
    Image Emoji(std::string_view codePoints, std::string& error);
    std::string DrawingPath(const Word& word) const;

    std::string fontPath;
    std::string sourceDir;
    TTF_Font* font = nullptr;
};

}  // namespace lg::content
