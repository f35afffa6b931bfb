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

TEST_F(BackGroundResizeTest, StretchesSpriteToCoverTheViewExactly) {
    GameObject* background = OpenWithBackground({2000, 1000}, PictureOf({10.0f, 8.0f}));
    EXPECT_FLOAT_EQ(DataFeed::aspect, 2.0f);
    EXPECT_FLOAT_EQ(background->localScale.x, 2.0f);
    EXPECT_FLOAT_EQ(background->localScale.y, 1.25f);
    EXPECT_FLOAT_EQ(background->localScale.z, 1.0f);
}

TEST_F(BackGroundResizeTest, BackgroundWithoutSpriteKeepsItsScale) {
    GameObject* background = OpenWithBackground({2000, 1000}, nullptr, glm::vec3(0.5f, 3.0f, 1.0f));
    EXPECT_EQ(background->localScale, glm::vec3(0.5f, 3.0f, 1.0f));
}

// The screen's shape is taken once per run: a later screen of another shape reuses it.
TEST_F(BackGroundResizeTest, AspectIsWorkedOutOncePerRun) {
    OpenWithBackground({2000, 1000}, PictureOf({10.0f, 10.0f}));
    GameObject* background = OpenWithBackground({1000, 1000}, PictureOf({10.0f, 10.0f}));
    EXPECT_FLOAT_EQ(DataFeed::aspect, 2.0f);
    EXPECT_FLOAT_EQ(background->localScale.x, 2.0f);
}

// A window resized or made full screen while a background shows: the aspect and the fit follow it, and the
// background covers the new screen exactly.
TEST_F(BackGroundResizeTest, ResizedWindowIsCoveredAgain) {
    GameObject* background = OpenWithBackground({1280, 720}, PictureOf({19.2f, 10.8f}));
    game->Recorder()->Resize({1024, 768});
    game->Step();
    EXPECT_FLOAT_EQ(DataFeed::aspect, 1024.0f / 768.0f);
    glm::vec4 rect;
    ASSERT_TRUE(background->GetComponent<SpriteRenderer>()->ScreenRect(*Camera::Main(), rect));
    EXPECT_NEAR(rect.z, 1024.0f, 0.5f);
    EXPECT_NEAR(rect.w, 768.0f, 0.5f);
}

// On the screens the game meets, the fitted background's drawn rectangle is the whole screen.
class BackgroundCoversScreen : public BackGroundResizeTest,
                               public ::testing::WithParamInterface<glm::ivec2> {};

TEST_P(BackgroundCoversScreen, DrawnRectangleIsTheScreen) {
    glm::ivec2 screen = GetParam();
    GameObject* background = OpenWithBackground(screen, PictureOf({19.2f, 10.8f}));
    glm::vec4 rect;
    ASSERT_TRUE(background->GetComponent<SpriteRenderer>()->ScreenRect(*Camera::Main(), rect));
    EXPECT_NEAR(rect.x, 0.0f, 0.5f);
    EXPECT_NEAR(rect.y, 0.0f, 0.5f);
    EXPECT_NEAR(rect.z, static_cast<float>(screen.x), 0.5f);
    EXPECT_NEAR(rect.w, static_cast<float>(screen.y), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Screens, BackgroundCoversScreen,
                         ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(1024, 768),
                                           glm::ivec2(2400, 1080), glm::ivec2(800, 800)));

}  // namespace
}  // namespace lg
