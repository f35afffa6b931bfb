#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "Game.h"
#include "activities/learn/LearnController_DB.h"
#include "platform/Camera.h"
#include "platform/Scenes.h"
#include "platform/Text.h"
#include "platform/sdl/SdlRenderer.h"
#include "support/GameTest.h"

namespace lg {
namespace {

// Relative luminance of a colour (sRGB, 0..1), as contrast ratios are worked out.
float Luminance(glm::vec3 c) {
    auto channel = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}

float Contrast(glm::vec3 a, glm::vec3 b) {
    float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// Learn drawn for real, by the software renderer at 1280x720.
class LearnVeilTest : public GameTest {
  protected:
    LearnVeilTest() {
        std::string error;
        auto offscreen = SdlRenderer::Offscreen({1280, 720}, error);
        EXPECT_TRUE(offscreen) << error;
        renderer = offscreen.get();
        HeadlessGame::Options options;
        options.contentRoot = LG_TEST_CONTENT;
        options.renderer = std::move(offscreen);
        game = std::make_unique<HeadlessGame>(std::move(options));
        RegisterScenes(game->GetWorld());
    }

    glm::vec3 Pixel(int x, int y) const { return glm::vec3(renderer->PixelAt({x, y})); }

    SdlRenderer* renderer = nullptr;
};

// A tapped picture zooms in front of a veil: the garden still shows through it (the screen does not go
// dark), and the caption on its plate reads at better than 4.5:1 against what is drawn behind it.
TEST_F(LearnVeilTest, ZoomLeavesTheGardenInSightAndTheCaptionReadable) {
    ASSERT_NE(renderer, nullptr);
    OpenFromMenu("Learn_DB");
    Game().Advance(6.0);
    // The garden low on the screen, under the cards: grass shading down to the bottom edge, and flowers.
    std::vector<glm::ivec2> garden;
    for (int y = 628; y < 720; y += 6)
        for (int x = 8; x < 1280; x += 16) garden.push_back({x, y});
    std::vector<glm::vec3> before;
    for (glm::ivec2 p : garden) before.push_back(Pixel(p.x, p.y));

    ASSERT_EQ(GetWorld().Scenes().ActiveName(), "Learn_DB");
    LearnController_DB* controller = nullptr;
    for (GameObject* o : GetWorld().Traverse(false))
        if (auto* c = o->GetComponent<LearnController_DB>()) controller = c;
    ASSERT_NE(controller, nullptr);
    Game().Tap(controller->learnObjects[0]);
    Game().Advance(1.0);

    // Under an opaque veil every pixel would move all the way to the veil's colour and the band would be one
    // colour; through this one the garden's own colours still differ.
    const glm::vec3 veil(1.0f, 0.98f, 0.94f);
    float moved = 0.0f, wholeWay = 0.0f;
    std::set<int> shades;
    for (std::size_t i = 0; i < garden.size(); ++i) {
        glm::vec3 now = Pixel(garden[i].x, garden[i].y);
        moved += glm::length(now - before[i]);
        wholeWay += glm::length(veil - before[i]);
        shades.insert(int(now.r * 255) << 16 | int(now.g * 255) << 8 | int(now.b * 255));
    }
    ASSERT_GT(wholeWay, 0.0f);
    EXPECT_LT(moved / wholeWay, 0.85f) << "the veil hides the garden";
    EXPECT_GT(moved / wholeWay, 0.3f) << "the veil hardly shows";
    EXPECT_GE(shades.size(), 4u);

    // The caption that moved onto the plate, and what lies behind it once it is hidden for a frame.
    Text* caption = nullptr;
    glm::vec3 target = controller->objectName->gameObject->Position();
    for (Text* text : controller->learnObjectsText)
        if (glm::distance(text->gameObject->Position(), target) < 1e-3f) caption = text;
    ASSERT_NE(caption, nullptr);
    glm::vec4 rect;
    ASSERT_TRUE(caption->ScreenRect(*Camera::Main(), rect));
    caption->gameObject->SetActive(false);
    Game().Step();
    float worstGreen = 1e9f, worstRed = 1e9f;
    glm::vec3 green(caption->color), red(1.0f, 0.0f, 0.0f);
    for (int y = int(rect.y + rect.w * 0.25f); y < int(rect.y + rect.w * 0.75f); y += 2)
        for (int x = int(rect.x + rect.z * 0.2f); x < int(rect.x + rect.z * 0.8f); x += 2) {
            glm::vec3 behind = Pixel(x, y);
            worstGreen = std::min(worstGreen, Contrast(green, behind));
            worstRed = std::min(worstRed, Contrast(red, behind));
        }
    caption->gameObject->SetActive(true);
    EXPECT_GE(worstGreen, 4.5f);
    // The first letter is the markup's pure red, which reaches 4:1 at best, on white.
    EXPECT_GE(worstRed, 3.9f);
}

}  // namespace
}  // namespace lg
