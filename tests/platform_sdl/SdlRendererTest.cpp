#include "platform/sdl/SdlRenderer.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/Camera.h"
#include "platform/LineRenderer.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Scenes.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "platform/headless/HeadlessGame.h"
#include "platform/sdl/SdlText.h"

namespace lg {
namespace {

std::string Show(glm::vec4 c) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.3f, %.3f, %.3f, %.3f)", c.r, c.g, c.b, c.a);
    return text;
}

const glm::vec4 kBlack{0, 0, 0, 1};
const glm::vec4 kRed{1, 0, 0, 1};
const glm::vec4 kBlue{0, 0, 1, 1};

// A headless world that really draws, at 1280x720 on a black background, with a content folder of plain
// SVG pictures made for the test. One world unit is 72 pixels; the origin is at pixel (640, 360).
class SdlRendererTest : public ::testing::Test {
  protected:
    SdlRendererTest() {
        Log::SetEcho(false);
        root = std::filesystem::temp_directory_path() / ("lg-sdl-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "t");
        // A square, white so that tints show as they are.
        Write("t/square.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
              "<rect width='100' height='100' fill='#ffffff'/></svg>");
        // Ten pixels: a white left half and a black right half.
        Write("t/halves.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
              "<rect width='5' height='10' fill='#ffffff'/><rect x='5' width='5' height='10' fill='#000000'/>"
              "</svg>");
        std::string error;
        auto offscreen = SdlRenderer::Offscreen({1280, 720}, error);
        EXPECT_TRUE(offscreen) << error;
        renderer = offscreen.get();
        HeadlessGame::Options options;
        options.contentRoot = root.string();
        options.renderer = std::move(offscreen);
        game = std::make_unique<HeadlessGame>(std::move(options));
        world().Scenes().Add(
            "test", [](World& w) { w.Create("Main Camera")->AddComponent<Camera>()->background = kBlack; });
        world().Scenes().LoadNow(0);
    }
    ~SdlRendererTest() override {
        game.reset();
        std::filesystem::remove_all(root);
    }

    void Write(const std::string& path, const std::string& text) { std::ofstream(root / path) << text; }
    World& world() { return game->GetWorld(); }

    SpriteRenderer* Square(const std::string& name, glm::vec3 at, glm::vec4 color, int order,
                           GameObject* parent = nullptr) {
        GameObject* o = world().Create(name, parent);
        o->localPosition = at;
        auto* s = o->AddComponent<SpriteRenderer>(world().GetResources().Sprite("t/square"));
        s->color = color;
        s->order = order;
        return s;
    }
    glm::vec4 Pixel(int x, int y) { return renderer->PixelAt({x, y}); }
    static bool Near(glm::vec4 a, glm::vec4 b, float tolerance = 0.02f) {
        return glm::all(glm::lessThanEqual(glm::abs(glm::vec3(a) - glm::vec3(b)), glm::vec3(tolerance)));
    }
    // Counts the pixels of a rectangle that are not the black background.
    int LitPixels(glm::ivec4 rect) {
        int lit = 0;
        for (int y = rect.y; y < rect.y + rect.w; ++y)
            for (int x = rect.x; x < rect.x + rect.z; ++x)
                if (glm::length(glm::vec3(Pixel(x, y))) > 0.1f) ++lit;
        return lit;
    }

    std::filesystem::path root;
    SdlRenderer* renderer = nullptr;
    std::unique_ptr<HeadlessGame> game;
};

struct OrderCase {
    const char* label;
    int redOrder;
    int blueOrder;
    bool redFirstInHierarchy;
    glm::vec4 onTop;
};

class DrawOrder : public SdlRendererTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(DrawOrder, HigherOrderDrawsOnTopThenLaterInHierarchy) {
    const OrderCase& c = GetParam();
    auto add = [&](bool red) {
        Square(red ? "red" : "blue", {red ? -0.3f : 0.3f, 0, 0}, red ? kRed : kBlue,
               red ? c.redOrder : c.blueOrder);
    };
    add(c.redFirstInHierarchy);
    add(!c.redFirstInHierarchy);
    game->Step();
    // Both squares cover the centre; each shows alone at its outer side.
    EXPECT_TRUE(Near(Pixel(640, 360), c.onTop)) << Show(Pixel(640, 360));
    EXPECT_TRUE(Near(Pixel(640 - 45, 360), kRed));
    EXPECT_TRUE(Near(Pixel(640 + 45, 360), kBlue));
}

INSTANTIATE_TEST_SUITE_P(SdlRenderer, DrawOrder,
                         ::testing::Values(OrderCase{"higherOrderWins", 0, 1, true, kBlue},
                                           OrderCase{"orderBeatsHierarchy", 1, 0, true, kRed},
                                           OrderCase{"negativeOrderBelow", 0, -5, false, kRed},
                                           OrderCase{"equalOrderLaterOnTop", 2, 2, true, kBlue},
                                           OrderCase{"equalOrderLaterOnTopReversed", 2, 2, false, kRed}),
                         [](const ::testing::TestParamInfo<OrderCase>& info) { return info.param.label; });

TEST_F(SdlRendererTest, ChildDrawsOverItsParentAndLastSiblingOverAll) {
    SpriteRenderer* parent = Square("parent", {0, 0, 0}, kRed, 0);
    Square("child", {0, 0, 0}, kBlue, 0, parent->gameObject);
    SpriteRenderer* later = Square("later", {0, 0, 0}, glm::vec4(0, 1, 0, 1), 0);
    game->Step();
    EXPECT_TRUE(Near(Pixel(640, 360), glm::vec4(0, 1, 0, 1)));
    later->gameObject->SetSiblingIndex(0);
    game->Step();
    EXPECT_TRUE(Near(Pixel(640, 360), kBlue));
}

TEST_F(SdlRendererTest, TintAndOpacityBlendOverWhatIsBelow) {
    Square("below", {0, 0, 0}, kBlue, 0);
    Square("above", {0, 0, 0}, glm::vec4(1, 0, 0, 0.5f), 1);
    game->Step();
    EXPECT_TRUE(Near(Pixel(640, 360), glm::vec4(0.5f, 0, 0.5f, 1), 0.03f)) << Show(Pixel(640, 360));
}

// A picture and a text drawn one to one over a blue square: their clear parts leave the blue as it was, a
// half-clear part blends with it, and a letter covers it.
class OneToOne : public SdlRendererTest, public ::testing::WithParamInterface<bool> {};

TEST_P(OneToOne, ClearPartsShowWhatIsBelowAndHalfClearOnesBlend) {
    bool text = GetParam();
    SpriteRenderer* below = Square("below", {0, 0, 0}, kBlue, 0);
    below->size = {4.0f, 4.0f};
    GameObject* o = world().Create("above");
    if (text) {
        auto* label = o->AddComponent<Text>("I", 120.0f);
        label->rectSize = {2.0f, 2.0f};
        label->color = kRed;
        label->order = 1;
    } else {
        // Half-clear red on the left, clear on the right; 2 units is the 144 pixels it is made at.
        Write("t/veil.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
              "<rect width='5' height='10' fill='#ff0000' fill-opacity='0.5'/></svg>");
        auto* veil =
            o->AddComponent<SpriteRenderer>(world().GetResources().Sprite("t/veil"), glm::vec2(2.0f));
        veil->order = 1;
    }
    game->Step();
    if (text) {
        // Every pixel around the letter is red, blue or a mix of the two: none of the letter's clear
        // surroundings is drawn as a colour of its own.
        int red = 0, others = 0;
        for (int y = 280; y < 440; ++y)
            for (int x = 580; x < 700; ++x) {
                glm::vec4 p = Pixel(x, y);
                if (Near(p, kRed)) ++red;
                if (std::abs(p.r + p.b - 1.0f) > 0.03f || p.g > 0.02f) ++others;
            }
        EXPECT_GT(red, 200);
        EXPECT_EQ(others, 0);
    } else {
        EXPECT_TRUE(Near(Pixel(600, 360), glm::vec4(0.5f, 0, 0.5f, 1), 0.03f)) << Show(Pixel(600, 360));
        EXPECT_TRUE(Near(Pixel(680, 360), kBlue)) << Show(Pixel(680, 360));
    }
}

INSTANTIATE_TEST_SUITE_P(SdlRenderer, OneToOne, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "text" : "picture";
                         });

TEST_F(SdlRendererTest, RotationTurnsTheSpriteClockwiseOnScreen) {
    // A 1x3 unit bar, turned 90 degrees about the viewer axis, lies along x.
    SpriteRenderer* bar = Square("bar", {0, 0, 0}, kRed, 0);
    bar->size = {1.0f, 3.0f};
    bar->preserveAspect = false;
    game->Step();
    EXPECT_TRUE(Near(Pixel(640, 360 - 90), kRed));
    EXPECT_TRUE(Near(Pixel(640 + 90, 360), kBlack));
    bar->gameObject->localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    game->Step();
    EXPECT_TRUE(Near(Pixel(640, 360 - 90), kBlack));
    EXPECT_TRUE(Near(Pixel(640 + 90, 360), kRed));
}

TEST_F(SdlRendererTest, TurnedPicturesKeepTheirSizeAndSharpEdges) {
    // The halves picture, 360 pixels wide, turned a quarter clockwise on screen (a negative turn about the
    // viewer axis, the world's y pointing up): its white left half is on top, and the edge between the
    // halves stays within a few pixels of the middle.
    GameObject* o = world().Create("halves");
    o->AddComponent<SpriteRenderer>(world().GetResources().Sprite("t/halves"), glm::vec2(5.0f, 5.0f));
    o->localRotation = glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 0, 1));
    // A red square of 72 pixels turned by 45 degrees: its corner reaches 50.9 pixels up, its side 36 pixels
    // along the diagonal.
    SpriteRenderer* diamond = Square("diamond", {-6, 0, 0}, kRed, 1);
    diamond->gameObject->localRotation = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1));
    for (int frame = 0; frame < 2; ++frame) {
        // Drawn again from the kept turned drawing, it shows the same.
        game->Step();
        EXPECT_TRUE(Near(Pixel(640, 360 - 4), glm::vec4(1), 0.05f)) << Show(Pixel(640, 356));
        EXPECT_TRUE(Near(Pixel(640, 360 + 4), kBlack, 0.05f)) << Show(Pixel(640, 364));
        EXPECT_TRUE(Near(Pixel(640, 360 - 178), glm::vec4(1), 0.05f)) << Show(Pixel(640, 182));
        EXPECT_TRUE(Near(Pixel(640, 360 - 183), kBlack, 0.05f)) << Show(Pixel(640, 177));
        glm::ivec2 c{640 - 432, 360};
        EXPECT_TRUE(Near(Pixel(c.x, c.y - 47), kRed)) << Show(Pixel(c.x, c.y - 47));
        EXPECT_TRUE(Near(Pixel(c.x, c.y - 54), kBlack)) << Show(Pixel(c.x, c.y - 54));
        EXPECT_TRUE(Near(Pixel(c.x + 23, c.y - 23), kRed)) << Show(Pixel(c.x + 23, c.y - 23));
        EXPECT_TRUE(Near(Pixel(c.x + 29, c.y - 29), kBlack)) << Show(Pixel(c.x + 29, c.y - 29));
    }
}

TEST_F(SdlRendererTest, SvgIsRasterisedAtTheSizeItIsDrawnSoEdgesStaySharp) {
    // Ten artist's pixels drawn 360 pixels wide: stretched from its own size, the edge between the halves
    // would blur over about 36 pixels.
    GameObject* o = world().Create("halves");
    o->AddComponent<SpriteRenderer>(world().GetResources().Sprite("t/halves"), glm::vec2(5.0f, 5.0f));
    game->Step();
    EXPECT_TRUE(Near(Pixel(640 - 4, 360), glm::vec4(1, 1, 1, 1), 0.05f)) << Show(Pixel(636, 360));
    EXPECT_TRUE(Near(Pixel(640 + 4, 360), kBlack, 0.05f)) << Show(Pixel(644, 360));
}

TEST_F(SdlRendererTest, TextShowsItsMarkupColoursInsideItsRectangle) {
    GameObject* o = world().Create("caption");
    auto* text = o->AddComponent<Text>("<color='red'>A</color>pple", 120.0f);
    text->rectSize = {8.0f, 2.0f};
    text->color = glm::vec4(1.0f);
    game->Step();
    int red = 0, white = 0;
    for (int y = 288; y < 432; ++y)
        for (int x = 352; x < 928; ++x) {
            glm::vec4 p = Pixel(x, y);
            if (p.r > 0.9f && p.g < 0.1f && p.b < 0.1f) ++red;
            if (p.r > 0.9f && p.g > 0.9f && p.b > 0.9f) {
                ++white;
                // White letters come after the red A, which is the first letter of the centred word.
                EXPECT_GT(x, 560);
            }
        }
    EXPECT_GT(red, 200);
    EXPECT_GT(white, 500);
    EXPECT_EQ(LitPixels({0, 0, 1280, 280}), 0);
    EXPECT_EQ(LitPixels({0, 440, 1280, 280}), 0);
}

TEST_F(SdlRendererTest, BestFitShrinksTextIntoItsRectangle) {
    // A 4x1 unit rectangle is 288x72 pixels around the centre; 300-pixel letters would spill far out.
    GameObject* o = world().Create("label");
    auto* text = o->AddComponent<Text>("watermelon", 300.0f);
    text->rectSize = {4.0f, 1.0f};
    game->Step();
    EXPECT_GT(LitPixels({0, 0, 496, 720}), 0);

    text->bestFit = true;
    game->Step();
    glm::ivec4 inside{496 - 2, 324 - 2, 288 + 4, 72 + 4};
    EXPECT_GT(LitPixels(inside), 300);
    EXPECT_EQ(LitPixels({0, 0, 1280, 720}), LitPixels(inside));
}

TEST_F(SdlRendererTest, LineColourRunsFromStartToEnd) {
    GameObject* o = world().Create("line");
    auto* line = o->AddComponent<LineRenderer>();
    line->SetPositionCount(3);
    line->SetPosition(0, {-5, 0, 0});
    line->SetPosition(1, {0, 0, 0});
    line->SetPosition(2, {5, 0, 0});
    line->startColor = kRed;
    line->endColor = kBlue;
    line->startWidth = line->endWidth = 0.5f;
    game->Step();
    EXPECT_TRUE(Near(Pixel(640 - 355, 360), kRed, 0.05f)) << Show(Pixel(285, 360));
    EXPECT_TRUE(Near(Pixel(640, 360), glm::vec4(0.5f, 0, 0.5f, 1), 0.05f)) << Show(Pixel(640, 360));
    EXPECT_TRUE(Near(Pixel(640 + 355, 360), kBlue, 0.05f)) << Show(Pixel(995, 360));
    // Half a unit wide: 36 pixels, so 14 pixels off the line is on it and 22 is not.
    EXPECT_TRUE(Near(Pixel(640, 360 + 14), glm::vec4(0.5f, 0, 0.5f, 1), 0.05f));
    EXPECT_TRUE(Near(Pixel(640, 360 + 22), kBlack));
}

TEST_F(SdlRendererTest, LineEdgesAreSmoothed) {
    // A red line 36 pixels wide, its edges half a pixel below row 342's top and row 378's top: the two edge
    // rows are half covered, so they show half red, and the rows inside are solid.
    GameObject* o = world().Create("line");
    auto* line = o->AddComponent<LineRenderer>();
    line->SetPositionCount(2);
    line->SetPosition(0, {-5, -0.5f / 72.0f, 0});
    line->SetPosition(1, {5, -0.5f / 72.0f, 0});
    line->startColor = line->endColor = kRed;
    line->startWidth = line->endWidth = 0.5f;
    game->Step();
    for (int y : {342, 378})
        EXPECT_TRUE(Near(Pixel(640, y), {0.5f, 0, 0, 1}, 0.06f)) << y << Show(Pixel(640, y));
    for (int y : {343, 360, 377}) EXPECT_TRUE(Near(Pixel(640, y), kRed)) << y << Show(Pixel(640, y));
    for (int y : {341, 379}) EXPECT_TRUE(Near(Pixel(640, y), kBlack)) << y << Show(Pixel(640, y));
}

// A red square moves away from over a picture: where it was shows what lies below again. The area is
// cleared first unless the picture is copied over all of it opaque, one to one.
struct BelowCase {
    const char* label;
    const char* picture;
    glm::vec2 size;  // world units
    float opacity;
    glm::vec4 seen;  // at the square's old centre, once it has gone
};

class UnderMovingSquare : public SdlRendererTest, public ::testing::WithParamInterface<BelowCase> {};

TEST_P(UnderMovingSquare, WhereItWasShowsWhatLiesBelow) {
    const BelowCase& c = GetParam();
    // Blue on the right, clear on the left.
    Write("t/holed.svg",
          "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
          "<rect x='5' width='5' height='10' fill='#0000ff'/></svg>");
    GameObject* o = world().Create("below");
    auto* below = o->AddComponent<SpriteRenderer>(world().GetResources().Sprite(c.picture), c.size);
    below->preserveAspect = false;
    below->color.a = c.opacity;
    // The square sits just left of the middle, over the clear half of the holed picture.
    SpriteRenderer* mover = Square("mover", {-0.4f, 0, 0}, kRed, 1);
    game->Step();
    EXPECT_TRUE(Near(Pixel(611, 360), kRed));
    mover->gameObject->localPosition.x = -5.0f;
    game->Step();
    EXPECT_LT(renderer->LastDrawnShare(), 1.0);
    EXPECT_TRUE(Near(Pixel(611, 360), c.seen, 0.03f)) << Show(Pixel(611, 360));
}

INSTANTIATE_TEST_SUITE_P(
    SdlRenderer, UnderMovingSquare,
    ::testing::Values(BelowCase{"opaqueCopy", "t/square", {20.0f, 12.0f}, 1.0f, glm::vec4(1)},
                      BelowCase{
                          "translucent", "t/square", {20.0f, 12.0f}, 0.5f, glm::vec4(0.5f, 0.5f, 0.5f, 1)},
                      BelowCase{"withClearParts", "t/holed", {20.0f, 12.0f}, 1.0f, kBlack},
                      BelowCase{"notCoveringTheArea", "t/square", {0.6f, 0.6f}, 1.0f, kBlack}),
    [](const ::testing::TestParamInfo<BelowCase>& info) { return info.param.label; });

// Sixteen small squares spread over the screen all move a little: more changed areas than are drawn one by
// one. Those merged are neighbours, so the frame draws again little more than the squares' rows and none of
// the screen between far-off ones.
TEST_F(SdlRendererTest, ManyScatteredMovesDrawLittleMoreThanTheyCover) {
    std::vector<SpriteRenderer*> squares;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            SpriteRenderer* s = Square("mover", {-7.5f + 5.0f * column, -4.0f + 2.6f * row, 0}, kRed, 0);
            s->size = {0.25f, 0.25f};
            squares.push_back(s);
        }
    game->Step();
    for (SpriteRenderer* s : squares) s->gameObject->localPosition.x += 0.1f;
    game->Step();
    // Merged along a row, four squares draw again a strip of 3 x 5 units by one square's height: about
    // 2 % of the screen for the four rows; merged across the screen, over half of it.
    EXPECT_LT(renderer->LastDrawnShare(), 0.05);
    for (SpriteRenderer* s : squares) {
        glm::vec3 at = s->gameObject->localPosition;
        int x = 640 + static_cast<int>(std::lround(at.x * 72.0f)),
            y = 360 - static_cast<int>(std::lround(at.y * 72.0f));
        EXPECT_TRUE(Near(Pixel(x, y), kRed)) << x << ", " << y;
        EXPECT_TRUE(Near(Pixel(x - 12, y), kBlack)) << x - 12 << ", " << y;
    }
}

TEST_F(SdlRendererTest, StillFramesAreNotDrawnAgain) {
    SpriteRenderer* s = Square("still", {0, 0, 0}, kRed, 0);
    game->Step();
    uint64_t drawn = renderer->FramesDrawn();
    game->Step(3);
    EXPECT_FALSE(renderer->LastFrameChanged());
    EXPECT_EQ(renderer->FramesDrawn(), drawn);
    EXPECT_TRUE(Near(Pixel(640, 360), kRed));

    s->color = kBlue;
    game->Step();
    EXPECT_TRUE(renderer->LastFrameChanged());
    EXPECT_TRUE(Near(Pixel(640, 360), kBlue));
}

// An upright picture or text copied on whole pixels shows the same pixels wherever in its pixel it lies: a
// nudge of a fifth of a pixel draws nothing again unless it crosses into the next pixel, which of three
// such nudges at most one can. A move by a whole pixel is drawn where it lands.
class NudgedCopy : public SdlRendererTest, public ::testing::WithParamInterface<bool> {};

TEST_P(NudgedCopy, ANudgeWithinAPixelDrawsNothingAgain) {
    bool text = GetParam();
    GameObject* o = world().Create("nudged");
    if (text)
        o->AddComponent<Text>("H", 96.0f)->color = kRed;
    else
        Square("square", {0, 0, 0}, kRed, 0, o);
    game->Step();
    game->Step();
    const float pixel = 1.0f / 72.0f;
    int drawn = 0;
    for (int nudge = 0; nudge < 3; ++nudge) {
        o->localPosition.x += 0.2f * pixel;
        game->Step();
        drawn += renderer->LastFrameChanged() ? 1 : 0;
    }
    EXPECT_LE(drawn, 1);
    // A whole pixel to the right is drawn again.
    std::vector<uint32_t> before = renderer->Pixels();
    o->localPosition.x += pixel;
    game->Step();
    EXPECT_TRUE(renderer->LastFrameChanged());
    EXPECT_NE(renderer->Pixels(), before);
}

INSTANTIATE_TEST_SUITE_P(SdlRenderer, NudgedCopy, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "text" : "picture";
                         });

// A frame is reported as ambient only when its one change is ambient motion; whatever else happens in it
// (another change, a tween, a touch, the motion no longer ambient) makes it a frame like any other. Every
// changed frame is drawn either way.
struct AmbientCase {
    const char* label;
    enum class Also { Nothing, StillChanges, Tween, Touch, StopsBeingAmbient, SwingRests } also;
    const char* ambient;  // for each step after the first frame: 1 reported ambient, 0 not
};

class AmbientReport : public SdlRendererTest, public ::testing::WithParamInterface<AmbientCase> {};

TEST_P(AmbientReport, OnlyAFrameChangedByAmbientMotionAloneIsAmbient) {
    const AmbientCase& c = GetParam();
    // A swinging holder with a red square as its child (which moves ambiently through it), and a still
    // square elsewhere.
    GameObject* swing = world().Create("swing");
    swing->SetAmbientMotion(true);
    Square("swung", {0, 0, 0}, kRed, 0, swing);
    SpriteRenderer* still = Square("still", {-6, 0, 0}, kBlue, 0);
    game->Step();
    std::string ambient;
    bool resting = false;
    for (int step = 1; step <= static_cast<int>(std::strlen(c.ambient)); ++step) {
        if (step == 2) {
            switch (c.also) {
                case AmbientCase::Also::Nothing:
                    break;
                case AmbientCase::Also::StillChanges:
                    still->color = kRed;
                    break;
                case AmbientCase::Also::Tween:
                    // Three frames long, on the ambient holder itself.
                    world().GetTweener().Add(swing, TweenProperty::Scale, TweenForm::To, glm::vec3(1.2f),
                                             0.05);
                    break;
                case AmbientCase::Also::Touch:
                    game->Down({1000.0f, 600.0f});
                    break;
                case AmbientCase::Also::StopsBeingAmbient:
                    swing->SetAmbientMotion(false);
                    break;
                case AmbientCase::Also::SwingRests:
                    resting = true;
                    break;
            }
        }
        if (!resting) swing->localPosition.x += 0.05f;
        game->Step();
        // A frame that is ambient changed, and is drawn with the square where it is now.
        bool isAmbient = renderer->LastFrameAmbient();
        ambient += isAmbient ? '1' : '0';
        if (isAmbient) {
            EXPECT_TRUE(renderer->LastFrameChanged()) << "step " << step;
        }
        if (renderer->LastFrameChanged()) {
            glm::vec2 at = game->ScreenOf(swing);
            EXPECT_TRUE(Near(Pixel(static_cast<int>(at.x), static_cast<int>(at.y)), kRed)) << "step " << step;
        }
    }
    EXPECT_EQ(ambient, c.ambient);
}

INSTANTIATE_TEST_SUITE_P(
    SdlRenderer, AmbientReport,
    ::testing::Values(AmbientCase{"swingAlone", AmbientCase::Also::Nothing, "1111"},
                      AmbientCase{"anotherChange", AmbientCase::Also::StillChanges, "1011"},
                      AmbientCase{"aTouch", AmbientCase::Also::Touch, "1011"},
                      AmbientCase{"aTweenWhileItRuns", AmbientCase::Also::Tween, "1000111"},
                      AmbientCase{"noLongerAmbient", AmbientCase::Also::StopsBeingAmbient, "1000"},
                      AmbientCase{"nothingMoves", AmbientCase::Also::SwingRests, "1000"}),
    [](const ::testing::TestParamInfo<AmbientCase>& info) { return info.param.label; });

TEST_F(SdlRendererTest, ScreenshotIsAPngThatLoadsBackWithTheSamePixels) {
    Square("left", {-2, 0, 0}, kRed, 0);
    game->Step();
    std::string file = (root / "shot.png").string();
    ASSERT_TRUE(renderer->SaveScreenshot(file));
    // Drawn back full-screen, the screenshot shows the red square where it was.
    std::filesystem::rename(file, root / "t" / "shot.png");
    world().Destroy(world().Find("left"));
    GameObject* o = world().Create("shot");
    o->AddComponent<SpriteRenderer>(world().GetResources().Sprite("t/shot"), glm::vec2(1280, 720) / 72.0f);
    game->Step();
    EXPECT_TRUE(Near(Pixel(640 - 144, 360), kRed));
    EXPECT_TRUE(Near(Pixel(640, 360), kBlack));
    EXPECT_EQ(world().GetResources().Sprite("t/shot")->pixels, glm::ivec2(1280, 720));
}

TEST(SdlText, FindsAndikaForBeginningReaders) {
    EXPECT_NE(SdlText::FindFontFile(false).find("Andika"), std::string::npos);
    EXPECT_NE(SdlText::FindFontFile(true).find("Andika-Bold"), std::string::npos);
}

}  // namespace
}  // namespace lg
