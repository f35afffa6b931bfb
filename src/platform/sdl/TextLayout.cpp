/*
 * Turns runs of text into measured lines placed in a rectangle. The runs are first cut into words,
 * spaces and breaks, which does not depend on any size and so is done once. A Setter then works at
 * one base size: it fills lines word by word, merges each line into pieces of one run, and last
 * stacks and aligns the lines. For best fit, that second half is repeated at different base sizes,
 * and the largest one found to fit is kept.
 */
#include "platform/sdl/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace lg {
namespace {

// Text larger than this is not drawn any larger: glyph images grow with the square of the size.
constexpr int kLargestPixels = 1000;

struct Fragment {
    // Index into the caller's runs, from which the fragment's size is looked up when it is
    // measured.
    size_t run;
    std::string text;
};

// What a line is made of before it is measured: words and the spaces between them.
struct Item {
    enum class Kind { Word, Space, Break } kind = Kind::Word;
    std::vector<Fragment> fragments;  // a word may change colour within itself ("<color=red>A</color>pple")
    size_t run = 0;                   // the run of a space
};

// A word goes on across the end of a run, because inWord is not reset there: "A" and "pple" in two
// runs give one item with two fragments, which wrapping cannot separate. Only a space or a line
// feed ends a word, and each space is an item of its own.
std::vector<Item> Tokenise(const std::vector<TextRun>& runs) {
    std::vector<Item> items;
    bool inWord = false;
    for (size_t r = 0; r < runs.size(); ++r) {
        for (char c : runs[r].text) {
            if (c == '\n' || c == ' ') {
                Item item;
                item.kind = c == '\n' ? Item::Kind::Break : Item::Kind::Space;
                item.run = r;
                items.push_back(std::move(item));
                inWord = false;
                continue;
            }
            if (!inWord) {
                items.push_back(Item{});
                inWord = true;
            }
            auto& fragments = items.back().fragments;
            if (fragments.empty() || fragments.back().run != r) fragments.push_back({r, {}});
            fragments.back().text += c;
        }
    }
    return items;
}

// Lays out at one base size, for a single Run: skips gains an entry per finished line and is read
// by line index, so a second Run would read the first one's entries. The runs, the drawing and the
// measurer are held by reference and must outlive it.
class Setter {
  public:
    Setter(const std::vector<TextRun>& runs, const TextDraw& draw, TextMeasure& measure, int base)
        : runs(runs), draw(draw), measure(measure), base(base) {}

    TextLayout Run(const std::vector<Item>& items) {
        TextLayout layout;
        layout.basePixels = base;
        std::vector<const Item*> line;
        float lineWidth = 0.0f;
        std::vector<const Item*> spaces;  // spaces waiting for the next word
        float spacesWidth = 0.0f;
        bool wrapped = false;  // the line began at a wrap: its leading spaces go
        for (const Item& item : items) {
            switch (item.kind) {
                case Item::Kind::Break:
                    // Spaces before an explicit break stay in the line's text, whereas those at a
                    // wrap are dropped.
                    for (const Item* s : spaces) line.push_back(s);
                    Finish(layout, line);
                    line.clear();
                    spaces.clear();
                    lineWidth = spacesWidth = 0.0f;
                    wrapped = false;
                    break;
                case Item::Kind::Space:
                    if (line.empty() && wrapped) break;
                    spaces.push_back(&item);
                    spacesWidth += SpaceWidth(item.run);
                    break;
                case Item::Kind::Word: {
                    float w = WordWidth(item);
                    bool hasWord = std::any_of(line.begin(), line.end(),
                                               [](const Item* i) { return i->kind == Item::Kind::Word; });
                    // A line without a word takes the next one whatever its width, so a word too
                    // wide for the rectangle is not split but overflows, and Place then clears
                    // fits. With a width of 100, a line of 60, a space of 5 and a word of 40 make
                    // 105: the word starts a new line, whose width becomes 40. A rectangle width
                    // of 0 turns wrapping off.
                    if (hasWord && draw.size.x > 0.0f && lineWidth + spacesWidth + w > draw.size.x) {
                        Finish(layout, line);
                        line.clear();
                        spaces.clear();
                        lineWidth = spacesWidth = 0.0f;
                        wrapped = true;
                    }
                    for (const Item* s : spaces) line.push_back(s);
                    line.push_back(&item);
                    lineWidth += spacesWidth + w;
                    spaces.clear();
                    spacesWidth = 0.0f;
                    break;
                }
            }
        }
        // Done even when nothing is waiting, so empty text gives one empty line and a final line
        // feed gives one more.
        Finish(layout, line);
        Place(layout);
        return layout;
    }

  private:
    int Pixels(size_t run) const { return RunPixels(runs[run], draw, base); }
    float SpaceWidth(size_t run) { return measure.Width(" ", Pixels(run), draw.bold); }
    float WordWidth(const Item& word) {
        float w = 0.0f;
        for (const Fragment& f : word.fragments) w += measure.Width(f.text, Pixels(f.run), draw.bold);
        return w;
    }

    // Merges the line's words and spaces into pieces of one run each and measures them.
    void Finish(TextLayout& layout, const std::vector<const Item*>& items) {
        LaidLine line;
        auto add = [&](size_t run, const std::string& text) {
            if (line.pieces.empty() || line.pieces.back().run != run)
                line.pieces.push_back({run, {}, Pixels(run), 0.0f, 0.0f});
            line.pieces.back().text += text;
        };
        for (const Item* item : items) {
            if (item->kind == Item::Kind::Space)
                add(item->run, " ");
            else
                for (const Fragment& f : item->fragments) add(f.run, f.text);
        }
        float ascent = 0.0f, descent = 0.0f, skip = 0.0f;
        auto grow = [&](int pixels) {
            float a, d, s;
            measure.Metrics(pixels, draw.bold, a, d, s);
            ascent = std::max(ascent, a);
            descent = std::max(descent, d);
            skip = std::max(skip, s);
        };
        // An empty line has no piece to take its height from, so it gets that of the base size.
        if (line.pieces.empty()) grow(base);
        for (LaidPiece& piece : line.pieces) {
            piece.x = line.width;
            piece.width = measure.Width(piece.text, piece.pixels, draw.bold);
            line.width += piece.width;
            grow(piece.pixels);
        }
        line.ascent = ascent;
        line.descent = descent;
        skips.push_back(skip);
        layout.lines.push_back(std::move(line));
    }

    // Stacks the lines, aligns each and centres the block in the rectangle.
    void Place(TextLayout& layout) {
        float y = 0.0f;
        for (size_t i = 0; i < layout.lines.size(); ++i) {
            LaidLine& line = layout.lines[i];
            if (i > 0) {
                const LaidLine& above = layout.lines[i - 1];
                // An ascent of 20, a descent of 5 and a skip of 30 leave a gap of 5. A skip
                // smaller than the line's own height counts as no gap, so lines do not overlap.
                float gap = std::max(0.0f, skips[i - 1] - (above.ascent + above.descent));
                y += above.descent + gap;
            }
            y += line.ascent;
            line.baseline = y;
        }
        if (!layout.lines.empty()) layout.height = y + layout.lines.back().descent;
        layout.fits = layout.height <= draw.size.y + 0.5f;
        // Negative when the block is too tall, which then sticks out equally above and below.
        float top = (draw.size.y - layout.height) * 0.5f;
        for (LaidLine& line : layout.lines) {
            // A trailing space does not count for the width or the alignment.
            float width = line.width;
            if (!line.pieces.empty()) {
                LaidPiece& last = line.pieces.back();
                size_t end = last.text.find_last_not_of(' ');
                // For a piece of spaces alone, end is npos and end + 1 wraps to 0, so an empty
                // string is measured.
                if (end != last.text.size() - 1)
                    width = last.x + measure.Width(last.text.substr(0, end + 1), last.pixels, draw.bold);
            }
            if (draw.size.x > 0.0f && width > draw.size.x + 0.5f) layout.fits = false;
            switch (draw.align) {
                case TextAlign::Left:
                    line.x = 0.0f;
                    break;
                case TextAlign::Center:
                    line.x = (draw.size.x - width) * 0.5f;
                    break;
                case TextAlign::Right:
                    line.x = draw.size.x - width;
                    break;
            }
            // Until here baselines were counted from the top of the block, not of the rectangle.
            line.baseline += top;
        }
    }

    const std::vector<TextRun>& runs;
    const TextDraw& draw;
    TextMeasure& measure;
    int base;
    std::vector<float> skips;
};

int ClampPixels(float pixels) {
    // Infinity and NaN have no usable rounding, so they give the smallest size.
    if (!std::isfinite(pixels)) return 1;
    return std::clamp(static_cast<int>(std::lround(pixels)), 1, kLargestPixels);
}

}  // namespace

int RunPixels(const TextRun& run, const TextDraw& draw, int basePixels) {
    if (run.size <= 0.0f || draw.fontSize <= 0.0f) return basePixels;
    // Keeps a run's proportion to the font size while best fit changes the base: size 30 in a font
    // of 20, at base 10 and scale 1, gives 15.
    return ClampPixels(run.size * draw.markupScale * static_cast<float>(basePixels) / draw.fontSize);
}

TextLayout LayOutText(const std::vector<TextRun>& runs, const TextDraw& draw, TextMeasure& measure) {
    std::vector<Item> items = Tokenise(runs);
    if (!draw.bestFit) return Setter(runs, draw, measure, ClampPixels(draw.fontSize)).Run(items);

    int lo = ClampPixels(draw.minSize);
    // A largest size below the smallest is raised to it, so the range is never empty.
    int hi = std::max(lo, ClampPixels(draw.maxSize > 0.0f ? draw.maxSize : draw.fontSize));
    TextLayout best = Setter(runs, draw, measure, lo).Run(items);
    // Even the smallest size overflows: it is returned with fits false.
    if (!best.fits) return best;
    // The largest size that fits; fitting only gets harder as the size grows.
    while (lo < hi) {
        // Rounded up so that the range shrinks each time: with 10 and 11 it tries 11, where
        // rounding down would try 10 for ever. Throughout, best is the layout at lo.
        int mid = lo + (hi - lo + 1) / 2;
        TextLayout trial = Setter(runs, draw, measure, mid).Run(items);
        if (trial.fits) {
            lo = mid;
            best = std::move(trial);
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

}  // namespace lg
