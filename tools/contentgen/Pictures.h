#pragma once

#include <map>
#include <string>
#include <vector>

#include "Image.h"
#include "Vocabulary.h"

typedef struct _TTF_Font TTF_Font;

// The 90 word pictures: Noto Emoji's SVG drawings (from the npm package @iconify-json/noto), or SVG drawings
// of our own where no emoji says the word. Pictures are written as SVG, so that the game draws them sharp at
// whatever size they show; without the Noto package the emoji come from the Noto Color Emoji font as PNG.
namespace lg::content {

// Every word picture is this big, with its visible part fitted into the box and centred.
constexpr int kPictureSize = 256;
constexpr int kPictureBox = 220;

// Rasterises an SVG file at the given width (height follows its proportions); empty when it cannot.
Image RasteriseSvg(const std::string& path, int width);
// The same for SVG text.
Image RasteriseSvgText(const std::string& svg, int width);

// One finished word picture: the SVG the game loads (empty when only a raster could be made) and a raster of
// it at kPictureSize, for the sheets and for writing as PNG when there is no SVG.
struct Picture {
    std::string svg;
    Image raster;
};

// Noto Emoji's drawings by code point, read from the package's icons.json and chars.json.
class EmojiDrawings {
  public:
    // Reads the package folder; Ready() tells whether it could.
    explicit EmojiDrawings(const std::string& packageDir);

    // False with a message when the package is missing or unreadable.
    bool Ready(std::string& error) const;
    // The inner SVG (128 x 128 units) of one emoji given as hex code points joined by spaces; empty when
    // the package has none.
    std::string Body(std::string_view codePoints) const;

  private:
    std::map<std::string, std::string> bodies;  // by name
    std::map<std::string, std::string> names;   // by code points, lower-case hex joined by "-"
    std::string problem;
};

class PictureMaker {
  public:
    // `emojiSvg` is the @iconify-json/noto package folder (may be missing: the emoji font is used instead);
    // `sourceDir` is the content folder holding art/pictures/.
    PictureMaker(std::string emojiFont, std::string emojiSvg, std::string sourceDir);
    ~PictureMaker();
    PictureMaker(const PictureMaker&) = delete;
    PictureMaker& operator=(const PictureMaker&) = delete;

    // False with a message when neither the Noto drawings nor the font can be opened.
    bool Ready(std::string& error) const;
    // True when emoji come from the font rather than from Noto's SVG drawings, with the reason.
    bool FromFont(std::string& why) const;

    // The finished picture of a word; empty with a message when nothing could be drawn.
    Picture Make(const Word& word, std::string& error);

    // True when the word's picture comes from our own SVG drawing rather than an emoji.
    bool IsDrawn(const Word& word) const;

  private:
    Image FontEmoji(std::string_view codePoints, std::string& error);
    std::string SvgEmoji(std::string_view codePoints, std::string& error) const;
    std::string DrawingPath(const Word& word) const;

    std::string fontPath;
    std::string sourceDir;
    EmojiDrawings drawings;
    TTF_Font* font = nullptr;
};

// Wraps an SVG drawing of `width` x `height` units (its inner markup) so that its visible part fills a box of
// kPictureBox in the middle of a kPictureSize square; empty when it shows nothing.
std::string FitSvg(const std::string& inner, double width, double height);

}  // namespace lg::content
