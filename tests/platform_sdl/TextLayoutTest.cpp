#include "platform/sdl/TextLayout.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace lg {
namespace {

// Every character is half its size wide; lines are the size high (0.8 above the baseline, 0.2 below) with
// a fifth of the size between them.
class HalfWidth : public TextMeasure {
  public:
    float Width(std::string_view text, int pixels, bool) override {
        return 0.5f * static_cast<float>(pixels) * static_cast<float>(text.size());
    }
    void Metrics(int pixels, bool, float& ascent, float& descent, float& lineSkip) override {
        ascent = 0.8f * static_cast<float>(pixels);
        descent = 0.2f * static_cast<float>(pixels);
        lineSkip = 1.2f * static_cast<float>(pixels);
    }
};

TextDraw Box(const std::string& text, float fontSize, glm::vec2 size) {
    TextDraw d;
    d.text = text;
    d.fontSize = fontSize;
    d.size = size;
    return d;
}

std::vector<std::string> Lines(const TextLayout& layout) {
    std::vector<std::string> lines;
    for (const LaidLine& line : layout.lines) {
        std::string text;
        for (const LaidPiece& p : line.pieces) text += p.text;
        lines.push_back(text);
    }
    return lines;
}

TextLayout Lay(const TextDraw& d) {
    HalfWidth measure;
    return LayOutText(ParseMarkup(d.text), d, measure);
}

TEST(TextLayout, WrapsAtSpacesToTheWidth) {
    // Ten-pixel letters are 5 wide: "aaa bbb" is 35 and fits 40, the next word does not.
    TextLayout layout = Lay(Box("aaa bbb ccc", 10, {40, 100}));
    EXPECT_EQ(Lines(layout), (std::vector<std::string>{"aaa bbb", "ccc"}));
    EXPECT_TRUE(layout.fits);
}

TEST(TextLayout, AWordWiderThanTheRectangleStandsAloneAndDoesNotFit) {
    TextLayout layout = Lay(Box("a verylongword b", 10, {30, 100}));
    EXPECT_EQ(Lines(layout), (std::vector<std::string>{"a", "verylongword", "b"}));
    EXPECT_FALSE(layout.fits);
}

TEST(TextLayout, KeepsLineBreaksAndEmptyLines) {
    TextLayout layout = Lay(Box("one\n\ntwo", 10, {500, 100}));
    EXPECT_EQ(Lines(layout), (std::vector<std::string>{"one", "", "two"}));
    // Baselines a line (10) plus the gap (2) apart.
    EXPECT_FLOAT_EQ(layout.lines[1].baseline - layout.lines[0].baseline, 12.0f);
    EXPECT_FLOAT_EQ(layout.lines[2].baseline - layout.lines[1].baseline, 12.0f);
    EXPECT_FLOAT_EQ(layout.height, 34.0f);
}

TEST(TextLayout, AlignsEachLineAndCentresTheBlock) {
    struct Case {
        TextAlign align;
        float x;
    };
    for (Case c : {Case{TextAlign::Left, 0}, Case{TextAlign::Center, 45}, Case{TextAlign::Right, 90}}) {
        TextDraw d = Box("ab ", 10, {100, 50});
        d.align = c.align;
        TextLayout layout = Lay(d);
        ASSERT_EQ(layout.lines.size(), 1u);
        // The trailing space does not count: "ab" is 10 wide.
        EXPECT_FLOAT_EQ(layout.lines[0].x, c.x) << static_cast<int>(c.align);
        // A 10-pixel line in a 50-pixel box starts 20 down; its baseline is 8 below that.
        EXPECT_FLOAT_EQ(layout.lines[0].baseline, 28.0f);
    }
}

TEST(TextLayout, ColourChangesInsideAWordDoNotBreakIt) {
    TextLayout layout = Lay(Box("<color=red>A</color>pple pie", 10, {30, 100}));
    EXPECT_EQ(Lines(layout), (std::vector<std::string>{"Apple", "pie"}));
    ASSERT_EQ(layout.lines[0].pieces.size(), 2u);
    EXPECT_FLOAT_EQ(layout.lines[0].pieces[1].x, 5.0f);
}

struct FitCase {
    const char* label;
    std::string text;
    glm::vec2 size;
    int expectedPixels;
    size_t expectedLines;
};

class BestFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(BestFit, TakesTheLargestSizeThatFits) {
    const FitCase& c = GetParam();
    TextDraw d = Box(c.text, 20, c.size);
    d.bestFit = true;
    d.minSize = 4;
    d.maxSize = 80;
    TextLayout layout = Lay(d);
    EXPECT_EQ(layout.basePixels, c.expectedPixels);
    EXPECT_EQ(layout.lines.size(), c.expectedLines);
}

INSTANTIATE_TEST_SUITE_P(TextLayout, BestFit,
                         ::testing::Values(
                             // Four letters are 2 sizes wide: the width allows 50, the height 100.
                             FitCase{"widthLimits", "abcd", {100, 100}, 50, 1},
                             // The height allows 10 whatever the width.
                             FitCase{"heightLimits", "ab", {1000, 10}, 10, 1},
                             // On one line 12 at most; on two lines (2.2 sizes high) 18, which is larger.
                             FitCase{"wrappingGivesALargerSize", "aa aa", {30, 40}, 18, 2},
                             // Roomy: grows to the largest size allowed.
                             FitCase{"growsToMaxSize", "a", {1000, 1000}, 80, 1},
                             // Nothing fits: the smallest size.
                             FitCase{"nothingFitsGivesMinSize", "abcdefghij", {5, 5}, 4, 1}),
                         [](const ::testing::TestParamInfo<FitCase>& info) {
                             return std::string(info.param.label);
                         });

TEST(TextLayout, SizeTagsScaleWithTheScreenAndWithBestFit) {
    TextDraw d = Box("<size=50>B</size>e", 20, {1000, 1000});
    d.markupScale = 2.0f;  // a screen twice 720 pixels high
    TextLayout plain = Lay(d);
    ASSERT_EQ(plain.lines[0].pieces.size(), 2u);
    EXPECT_EQ(plain.lines[0].pieces[0].pixels, 100);
    EXPECT_EQ(plain.lines[0].pieces[1].pixels, 20);

    d.bestFit = true;
    d.size = {1000, 50};
    d.maxSize = 20;
    // The 100-pixel B does not fit 50 pixels of height: everything shrinks by half.
    TextLayout fitted = Lay(d);
    EXPECT_EQ(fitted.basePixels, 10);
    EXPECT_EQ(fitted.lines[0].pieces[0].pixels, 50);
}

}  // namespace
}  // namespace lg
