#include <memory>

#include <gtest/gtest.h>

#include "data/DataFeed.h"
#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/Scenes.h"
#include "platform/SpriteRenderer.h"
#include "platform/headless/HeadlessGame.h"
#include "scenes/SceneKit.h"
#include "shell/BackGroundResize.h"

namespace lg {
namespace {

// A picture of a given size in world units, as the loader would make it.
SpriteRef PictureOf(glm::vec2 units) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "picture";
    sprite->pixels = glm::ivec2(units * 100.0f);
    return sprite;
}

// A world of a given screen size with one scene: a camera and a background object carrying a resizer.
class BackGroundResizeTest : public ::testing::Test {
  protected:
    BackGroundResizeTest() {
        Log::SetEcho(false);
        DataFeed::ResetRunState();
    }
    ~BackGroundResizeTest() override { DataFeed::ResetRunState(); }

    GameObject* OpenWithBackground(glm::ivec2 screen, SpriteRef picture,
                                   glm::vec3 startScale = glm::vec3(1)) {
        HeadlessGame::Options options;
        options.screen = screen;
        game = std::make_unique<HeadlessGame>(std::move(options));
        game->GetWorld().Scenes().Add("Fit", [picture, startScale](World& world) {
            AddCamera(world);
            GameObject* background = world.Create("Background");
            background->localScale = startScale;
            if (picture) background->AddComponent<SpriteRenderer>(picture);
            background->AddComponent<BackGroundResize>()->background = background;
        });
        game->Open("Fit");
        return game->FindAny("Background");
    }

    std::unique_ptr<HeadlessGame> game;
};

// A 10 x 8 picture on a view of 20 x 10 units: scaled evenly by 2, it covers the width and overhangs the
// height.
TEST_F(BackGroundResizeTest, ScalesEvenlyUntilTheViewIsCovered) {
    GameObject* background = OpenWithBackground({2000, 1000}, PictureOf({10.0f, 8.0f}));
    EXPECT_FLOAT_EQ(DataFeed::aspect, 2.0f);
    EXPECT_FLOAT_EQ(background->localScale.x, 2.0f);
    EXPECT_FLOAT_EQ(background->localScale.y, 2.0f);
    EXPECT_FLOAT_EQ(background->localScale.z, 1.0f);
}

TEST_F(BackGroundResizeTest, BackgroundWithoutSpriteKeepsItsScale) {
    GameObject* background = OpenWithBackground({2000, 1000}, nullptr, glm::vec3(0.5f, 3.0f, 1.0f));
    EXPECT_EQ(background->localScale, glm::vec3(0.5f, 3.0f, 1.0f));
}

// A window made square (resized, or full screen on another monitor) is covered again at its new shape, and a
// later screen takes the shape it has rather than the first one of the run.
TEST_F(BackGroundResizeTest, FitFollowsTheScreenWhenItChangesShape) {
    GameObject* background = OpenWithBackground({2000, 1000}, PictureOf({10.0f, 10.0f}));
    EXPECT_FLOAT_EQ(background->localScale.x, 2.0f);
    game->Recorder()->Resize({1000, 1000});
    game->Step();
    EXPECT_FLOAT_EQ(DataFeed::aspect, 1.0f);
    EXPECT_FLOAT_EQ(background->localScale.x, 1.0f);
    EXPECT_FLOAT_EQ(background->localScale.y, 1.0f);
    background = OpenWithBackground({1000, 500}, PictureOf({10.0f, 10.0f}));
    EXPECT_FLOAT_EQ(DataFeed::aspect, 2.0f);
    EXPECT_FLOAT_EQ(background->localScale.x, 2.0f);
}

// On the screens the game meets, the fitted background covers the whole screen, overhangs it equally on
// opposite sides, and keeps the picture's proportions (round things stay round).
class BackgroundCoversScreen : public BackGroundResizeTest,
                               public ::testing::WithParamInterface<glm::ivec2> {};

TEST_P(BackgroundCoversScreen, CoversTheScreenWithoutStretching) {
    glm::ivec2 screen = GetParam();
    GameObject* background = OpenWithBackground(screen, PictureOf({19.2f, 10.8f}));
    glm::vec4 rect;
    ASSERT_TRUE(background->GetComponent<SpriteRenderer>()->ScreenRect(*Camera::Main(), rect));
    float w = static_cast<float>(screen.x), h = static_cast<float>(screen.y);
    EXPECT_LE(rect.x, 0.5f);
    EXPECT_LE(rect.y, 0.5f);
    EXPECT_GE(rect.x + rect.z, w - 0.5f);
    EXPECT_GE(rect.y + rect.w, h - 0.5f);
    EXPECT_NEAR(rect.x + rect.z / 2.0f, w / 2.0f, 0.5f);
    EXPECT_NEAR(rect.y + rect.w / 2.0f, h / 2.0f, 0.5f);
    EXPECT_NEAR((rect.z / rect.w) / (19.2f / 10.8f), 1.0f, 0.005f);
}

// A view that shakes by half a unit still shows only the picture: with that overscan the picture reaches past
// every edge of the view moved by half a unit.
TEST_F(BackGroundResizeTest, OverscanCoversAShakenView) {
    HeadlessGame::Options options;
    options.screen = {1024, 768};
    game = std::make_unique<HeadlessGame>(std::move(options));
    game->GetWorld().Scenes().Add("Shaken", [](World& world) {
        AddCamera(world);
        GameObject* background = world.Create("Background");
        background->AddComponent<SpriteRenderer>(PictureOf({19.2f, 10.8f}));
        auto* fit = background->AddComponent<BackGroundResize>();
        fit->background = background;
        fit->overscan = 0.5f;
    });
    game->Open("Shaken");
    auto* sprite = game->FindAny("Background")->GetComponent<SpriteRenderer>();
    for (glm::vec3 offset : {glm::vec3(0.5f, 0.5f, 0.0f), glm::vec3(-0.5f, -0.5f, 0.0f)}) {
        Camera::Main()->gameObject->localPosition = offset;
        glm::vec4 rect;
        ASSERT_TRUE(sprite->ScreenRect(*Camera::Main(), rect));
        EXPECT_LE(rect.x, 0.01f);
        EXPECT_LE(rect.y, 0.01f);
        EXPECT_GE(rect.x + rect.z, 1023.99f);
        EXPECT_GE(rect.y + rect.w, 767.99f);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, BackgroundCoversScreen,
                         ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(1024, 768),
                                           glm::ivec2(2560, 1080), glm::ivec2(800, 480),
                                           glm::ivec2(800, 800)));

}  // namespace
}  // namespace lg
