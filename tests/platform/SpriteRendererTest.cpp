// A picture wholly out of view draws nothing and has nothing made for it; one that reaches into the screen
// by any part, at any angle, is drawn as always.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/Scenes.h"
#include "platform/SpriteRenderer.h"
#include "platform/headless/HeadlessGame.h"
#include "platform/headless/RecordingRenderer.h"

namespace lg {
namespace {

// Records draws as the headless renderer does, and the sizes pictures are asked to be made ahead at.
class PreparingRenderer : public RecordingRenderer {
  public:
    void Prepare(const Sprite& sprite, glm::vec2 size) override { prepared.push_back({sprite.name, size}); }
    struct Asked {
        std::string name;
        glm::vec2 size;
    };
    std::vector<Asked> prepared;
};

// A 1280x720 screen seen by a camera 10 units high (72 pixels a unit), with one picture 2 units across (144
// pixels) whose centre lies at a point of the screen, turned by an angle.
class SpriteRendererTest : public ::testing::Test {
  protected:
    SpriteRendererTest() {
        Log::SetEcho(false);
        auto owned = std::make_unique<PreparingRenderer>();
        renderer = owned.get();
        HeadlessGame::Options options;
        options.renderer = std::move(owned);
        game = std::make_unique<HeadlessGame>(std::move(options));
    }
    SpriteRenderer* Place(glm::vec2 screenPoint, float angle) {
        auto picture = std::make_shared<Sprite>();
        picture->name = "card";
        picture->pixels = {100, 100};
        SpriteRenderer* made = nullptr;
        World& world = game->GetWorld();
        const std::string stage = "stage " + std::to_string(world.Scenes().Count());
        world.Scenes().Add(stage, [&](World& w) {
            w.Create("Main Camera")->AddComponent<Camera>();
            GameObject* card = w.Create("card");
            // Screen pixels to world units about the camera at the origin, y up.
            card->localPosition =
                glm::vec3((screenPoint.x - 640.0f) / 72.0f, (360.0f - screenPoint.y) / 72.0f, 0);
            card->SetRotation(glm::angleAxis(glm::radians(angle), glm::vec3(0, 0, 1)));
            made = card->AddComponent<SpriteRenderer>(picture, glm::vec2(2.0f));
        });
        world.Scenes().LoadNow(world.Scenes().IndexOf(stage));
        return made;
    }
    std::unique_ptr<HeadlessGame> game;
    PreparingRenderer* renderer = nullptr;
};

TEST_F(SpriteRendererTest, PictureWhollyOutOfViewDrawsNothingAndIsNotMadeAhead) {
    struct Case {
        const char* where;
        glm::vec2 center;
        float angle;
        bool inView;
    };
    // Upright, 72 pixels reach from the centre to a side; turned by 45 degrees, 102 to a corner.
    for (Case c : {Case{"in the middle", {640, 360}, 0, true},
                   {"a side just inside the right edge", {1280 + 70, 360}, 0, true},
                   {"turned, a corner just inside the right edge", {1280 + 100, 360}, 45, true},
                   {"turned, a corner just inside the top edge", {640, -100}, 45, true},
                   {"a side just inside the left edge", {-70, 360}, 0, true},
                   {"beyond the right edge at any angle", {1280 + 110, 360}, 45, false},
                   {"beyond the bottom edge at any angle", {640, 720 + 110}, 30, false},
                   {"waiting far off the right edge", {1280 + 500, 400}, 0, false}}) {
        SCOPED_TRACE(c.where);
        renderer->prepared.clear();
        SpriteRenderer* sprite = Place(c.center, c.angle);
        sprite->MakeAhead();
        game->Step();
        const std::vector<DrawRecord>& drawn = renderer->LastFrame();
        ASSERT_EQ(drawn.size(), c.inView ? 1u : 0u);
        ASSERT_EQ(renderer->prepared.size(), c.inView ? 1u : 0u);
        if (!c.inView) continue;
        // Made ahead at the size it is then drawn at.
        EXPECT_EQ(renderer->prepared[0].size, drawn[0].size);
        EXPECT_EQ(drawn[0].size, glm::vec2(144.0f));
    }
}

}  // namespace
}  // namespace lg
