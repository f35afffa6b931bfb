#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/Backend.h"
#include "platform/Markup.h"

namespace lg {

// How text measures at a pixel size: the backend's fonts, or a simple stand-in in tests.
class TextMeasure {
  public:
    virtual ~TextMeasure() = default;
    // The advance width of a piece of text set at a pixel size.
    virtual float Width(std::string_view text, int pixels, bool bold) = 0;
    // Height above and below the baseline (both positive) and the distance from baseline to baseline.
    virtual void Metrics(int pixels, bool bold, float& ascent, float& descent, float& lineSkip) = 0;
};

// A piece of one run on a line, set at one size.
struct LaidPiece {
    size_t run = 0;  // index into the runs
    std::string text;
    int pixels = 0;
    float x = 0.0f;  // from the line's left end
    float width = 0.0f;
};

// One line: its pieces, where it starts (from the rectangle's left edge) and its baseline (from the
// rectangle's top edge).
struct LaidLine {
    std::vector<LaidPiece> pieces;
    float x = 0.0f;
    float baseline = 0.0f;
    float width = 0.0f;
    float ascent = 0.0f;
    float descent = 0.0f;
};

// Text set in its rectangle.
struct TextLayout {
    std::vector<LaidLine> lines;
    int basePixels = 0;   // the size of text outside <size> tags
    float height = 0.0f;  // from the first line's top to the last line's bottom
    bool fits = false;    // every line within the width and all lines within the height
};

// Lays runs out in the draw's rectangle: words wrap at spaces to the rectangle's width (a word longer than
// the width stands alone on its line), line breaks are kept, each line is aligned as asked and the block is
// centred vertically. With best fit the largest size from minSize to maxSize that fits is taken (the
// smallest when none does); <size> runs shrink and grow in proportion.
TextLayout LayOutText(const std::vector<TextRun>& runs, const TextDraw& draw, TextMeasure& measure);

// The pixel size of a run when text outside <size> tags is set at basePixels.
int RunPixels(const TextRun& run, const TextDraw& draw, int basePixels);

}  // namespace lg
