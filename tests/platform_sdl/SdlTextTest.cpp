#include "platform/sdl/SdlText.h"

#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/sdl/SdlRenderer.h"

namespace lg {
namespace {

// One text element as a case: how it is set, and texts drawn before it at other sizes and weights.
struct SizeCase {
    const char* name;
    TextDraw draw;
};

void PrintTo(const SizeCase& c, std::ostream* out) {
    *out << c.name;
}

TextDraw Label(const std::string& text, float pixels, bool bold = false, bool bestFit = false) {
    TextDraw d;
    d.text = text;
    d.fontSize = pixels;
    d.bold = bold;
    d.bestFit = bestFit;
    d.center = {320, 120};
    d.size = {600, 220};
    return d;
}

// The frame's pixels after drawing the texts in turn, each in a frame of its own, on a fresh renderer.
std::vector<uint32_t> Drawn(const std::vector<TextDraw>& texts) {
    std::string error;
    auto renderer = SdlRenderer::Offscreen({640, 240}, error);
    EXPECT_TRUE(renderer) << error;
    if (!renderer) return {};
    for (const TextDraw& d : texts) {
        renderer->Begin({0, 0, 0, 1});
        renderer->Draw(d);
        renderer->End();
    }
    return renderer->Pixels();
}

class TextSizes : public ::testing::TestWithParam<SizeCase> {};

// A weight has one font, set to each size asked for: a text drawn after others set it to other sizes (and
// after the other weight at the same size) has every pixel of the same text drawn first.
TEST_P(TextSizes, TextAfterOtherSizesDrawsAsWhenDrawnFirst) {
    const TextDraw& wanted = GetParam().draw;
    std::vector<uint32_t> first = Drawn({wanted});
    ASSERT_FALSE(first.empty());
    size_t lit = 0;
    for (uint32_t p : first) lit += (p & 0x00ffffffu) != 0;
    ASSERT_GT(lit, 100u) << "the text draws nothing";

    std::vector<uint32_t> after =
        Drawn({Label("Watermelon and <size=2>apples</size>", 97.0f), Label("ship", 23.0f, true),
               Label("a long line that wraps", 140, false, true), Label("x", wanted.fontSize, !wanted.bold),
               wanted});
    ASSERT_EQ(after.size(), first.size());
    size_t differ = 0;
    for (size_t i = 0; i < first.size(); ++i) differ += first[i] != after[i];
    EXPECT_EQ(differ, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    SdlText, TextSizes,
    ::testing::Values(SizeCase{"regular", Label("Sun", 40.0f)}, SizeCase{"bold", Label("Ball", 61.0f, true)},
                      SizeCase{"markup_sizes", Label("a <size=1.5>big</size> b", 36.0f)},
                      SizeCase{"best_fit", Label("caterpillar and butterfly", 180.0f, false, true)}),
    [](const auto& info) { return std::string(info.param.name); });

// A text whose size moves a little every frame (a title breathing in and out with its name on it).
struct BreathCase {
    const char* name;
    TextDraw draw;
};

void PrintTo(const BreathCase& c, std::ostream* out) {
    *out << c.name;
}

TextDraw Breathed(TextDraw d, float scale) {
    d.fontSize *= scale;
    d.maxSize *= scale;
    d.markupScale *= scale;
    d.size *= scale;
    return d;
}

class BreathingText : public ::testing::TestWithParam<BreathCase> {};

// Once its size has moved, a breathing text is drawn from one rendering at its size step for as long as
// the step holds and the size moves: none of its sizes sets it anew in a later frame.
TEST_P(BreathingText, DrawsFromOneRenderingWhileTheStepHolds) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 640, 240, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
        SdlText text(renderer, nullptr);
        ASSERT_TRUE(text.HasFont());
        std::vector<const void*> drawings;
        for (int frame = 0; frame < 40; ++frame) {
            // In and out by 3 %, moving in every frame.
            int step = std::abs(frame % 24 - 12);
            float scale = 0.97f + 0.005f * static_cast<float>(step);
            SdlText::Covered covered;
            ASSERT_TRUE(text.Bounds(Breathed(GetParam().draw, scale), covered, static_cast<uint64_t>(frame)));
            drawings.push_back(covered.drawing);
            text.EndFrame();
        }
        // The first frame sets it at its own size; from the second its size has moved.
        for (size_t i = 2; i < drawings.size(); ++i) EXPECT_EQ(drawings[i], drawings[1]) << "frame " << i;
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

TextDraw Fitted(TextDraw d) {
    d.bestFit = true;
    d.maxSize = d.fontSize;
    return d;
}

// Sizes in the middle of their quarter-octave steps (the steps are 26.9, 32, 38.1, 45.3, 53.8 pixels).
INSTANTIATE_TEST_SUITE_P(
    SdlText, BreathingText,
    ::testing::Values(BreathCase{"plain", Label("Letter Garden", 31.0f, true)},
                      BreathCase{"markup_sizes", Label("a <size=1.5>big</size> b", 42.0f)},
                      BreathCase{"best_fit", Fitted(Label("caterpillar and butterfly", 50.0f))}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lg
