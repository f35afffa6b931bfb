#include <memory>

#include <gtest/gtest.h>

#include "data/DataFeed.h"
#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/Scenes.h"
#include "platform/Tween.h"
#include "platform/headless/HeadlessGame.h"
#include "scenes/SceneKit.h"
#include "shell/ScreenEdgeAnchor.h"

namespace lg {
namespace {

struct CornerCase {
    ScreenEdgeAnchor::Corner corner;
    glm::vec2 screenCorner;  // as a fraction of the screen's width and height
};

class ScreenEdgeAnchorTest : public ::testing::TestWithParam<CornerCase> {
  protected:
    ScreenEdgeAnchorTest() {
        Log::SetEcho(false);
        DataFeed::ResetRunState();
    }
    ~ScreenEdgeAnchorTest() override { DataFeed::ResetRunState(); }
};

// On a wide and on a narrow screen the anchored object keeps the same distance from its corner of the view,
// even after the camera has moved.
TEST_P(ScreenEdgeAnchorTest, KeepsItsDistanceFromTheCornerOnAnyScreen) {
    for (glm::ivec2 screen : {glm::ivec2(1280, 720), glm::ivec2(1024, 768), glm::ivec2(2400, 1080)}) {
        HeadlessGame::Options options;
        options.screen = screen;
        HeadlessGame game(std::move(options));
        ScreenEdgeAnchor::Corner corner = GetParam().corner;
        game.GetWorld().Scenes().Add("Anchor", [corner](World& world) {
            AddCamera(world);
            auto* anchor = world.Create("Anchored")->AddComponent<ScreenEdgeAnchor>();
            anchor->corner = corner;
            anchor->inset = glm::vec2(0.5f, 1.0f);
        });
        game.Open("Anchor");
        Camera::Main()->gameObject->localPosition = glm::vec3(3.0f, -2.0f, 0.0f);
        game.Step();

        float ppu = Camera::Main()->PixelsPerUnit();
        glm::vec2 corner2 = GetParam().screenCorner * glm::vec2(screen);
        glm::vec2 at = game.ScreenOf(game.Find("Anchored"));
        // Towards the middle of the screen from the corner.
        glm::vec2 inward(corner2.x == 0.0f ? 1.0f : -1.0f, corner2.y == 0.0f ? 1.0f : -1.0f);
        glm::vec2 expected = corner2 + inward * glm::vec2(0.5f, 1.0f) * ppu;
        EXPECT_NEAR(at.x, expected.x, 0.5f) << screen.x << "x" << screen.y;
        EXPECT_NEAR(at.y, expected.y, 0.5f) << screen.x << "x" << screen.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Corners, ScreenEdgeAnchorTest,
                         ::testing::Values(CornerCase{ScreenEdgeAnchor::Corner::TopLeft, {0, 0}},
                                           CornerCase{ScreenEdgeAnchor::Corner::TopRight, {1, 0}},
                                           CornerCase{ScreenEdgeAnchor::Corner::BottomLeft, {0, 1}},
                                           CornerCase{ScreenEdgeAnchor::Corner::BottomRight, {1, 1}}));

// The end of a shelf-sorting turn shakes the camera: the options bar's column must stay where it is on the
// screen in every frame of the shake (a frame late, it would jump about with the view), and shrink on screens
// narrower than 16:9 only.
TEST(ScreenEdgeAnchorShake, StaysPutOnScreenWhileTheCameraShakes) {
    Log::SetEcho(false);
    for (glm::ivec2 screen : {glm::ivec2(1280, 720), glm::ivec2(1024, 768)}) {
        HeadlessGame::Options options;
        options.screen = screen;
        HeadlessGame game(std::move(options));
        game.GetWorld().Scenes().Add("Shake", [](World& world) {
            AddCamera(world);
            auto* anchor = world.Create("Anchored")->AddComponent<ScreenEdgeAnchor>();
            anchor->inset = glm::vec2(0.5f, 1.0f);
            anchor->narrowScale = 0.8f;
        });
        game.Open("Shake");
        game.Step();
        GameObject* anchored = game.Find("Anchored");
        glm::vec2 rest = game.ScreenOf(anchored);
        ShakePosition(Camera::Main()->gameObject, glm::vec3(0.5f, 0.5f, 0.0f), 0.5);
        bool moved = false;
        for (int frame = 0; frame < 30; ++frame) {
            game.Step();
            moved = moved || Camera::Main()->gameObject->Position() != glm::vec3(0.0f);
            glm::vec2 at = game.ScreenOf(anchored);
            EXPECT_NEAR(at.x, rest.x, 0.01f) << "frame " << frame;
            EXPECT_NEAR(at.y, rest.y, 0.01f) << "frame " << frame;
        }
        EXPECT_TRUE(moved);
        EXPECT_FLOAT_EQ(anchored->localScale.x, screen.x == 1280 ? 1.0f : 0.8f);
    }
}

}  // namespace
}  // namespace lg
