#include <memory>

#include <gtest/gtest.h>

#include "Game.h"
#include "SortingTestSupport.h"
#include "platform/Input.h"
#include "support/ReplayScript.h"

namespace lg {
namespace {

// Shelf sorting played with several fingers, on a tablet (touch device) and on a touch-screen laptop (a
// touch screen whose fingers are no mouse): every finger carries its own picture.
class MultiFingerShelfTest : public ShelfSortingTest, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        HeadlessGame::Options options;
        options.contentRoot = LG_TEST_CONTENT;
        options.touchDevice = GetParam();
        game = std::make_unique<HeadlessGame>(std::move(options));
        RegisterScenes(GetWorld());
        OpenScene("ShelfSorting_1");
    }
    glm::vec2 At(const GameObject* object) { return Game().ScreenOf(object); }
};

// Two fingers pick up two pictures; each picture follows its own finger, the second finger's lift sorts only
// its own picture, and the first picture stays under the first finger until that one lifts.
TEST_P(MultiFingerShelfTest, TwoFingersCarryTwoPictures) {
    GameObject* first = Picture(0);
    GameObject* second = Picture(2);
    glm::vec2 hold = Game().ScreenOf(glm::vec3(-5.0f, -1.2f, 0.0f));
    ReplayScript script;
    script.Down(0.0, At(first), 1).Glide(0.05, 0.5, At(first), hold, 1);
    script.Stroke(0.1, 0.6, At(second), At(RightShelf(second)), 2);
    script.Play(Game());

    EXPECT_EQ(Controller()->objectsSnapped, 1);
    EXPECT_FALSE(Drag(second)->clicked);
    EXPECT_TRUE(Drag(first)->clicked);
    EXPECT_NEAR(glm::distance(glm::vec2(first->Position()), glm::vec2(-5.0f, -1.2f)), 0.0f, 0.05f);

    ReplayScript lift;
    lift.Glide(0.0, 0.3, hold, At(RightShelf(first)), 1).Up(0.35, At(RightShelf(first)), 1);
    lift.Play(Game(), 0.7);
    EXPECT_EQ(Controller()->objectsSnapped, 2);
    EXPECT_TRUE(Heard("encourage/").empty());
}

// A palm rests on the screen (and shifts a little) and a third finger touches the grass while one finger
// sorts: the picture follows the sorting finger alone and lands on its shelf.
TEST_P(MultiFingerShelfTest, RestingPalmAndAThirdFingerLeaveTheDragAlone) {
    GameObject* picture = Picture(1);
    glm::vec2 palm = Game().ScreenOf(glm::vec3(6.5f, -4.2f, 0.0f));
    glm::vec2 shelf = At(RightShelf(picture));
    ReplayScript script;
    script.Down(0.0, palm, 1).Glide(0.1, 0.9, palm, palm + glm::vec2(-30.0f, -12.0f), 1);
    script.Down(0.2, At(picture), 2).Glide(0.25, 0.6, At(picture), shelf, 2);
    script.Stroke(0.3, 0.4, Game().ScreenOf(glm::vec3(-6.0f, 4.0f, 0.0f)),
                  Game().ScreenOf(glm::vec3(-6.0f, 3.5f, 0.0f)), 3, 3);
    script.Up(0.65, shelf, 2);
    script.Play(Game(), 0.2);
    EXPECT_FALSE(Drag(picture)->clicked);
    EXPECT_EQ(Controller()->objectsSnapped, 1);
    EXPECT_TRUE(Heard("encourage/").empty());
    // The palm is still down; lifting it sorts nothing and says nothing.
    ReplayScript lift;
    lift.Up(0.0, palm, 1);
    lift.Play(Game(), 0.7);
    EXPECT_EQ(Controller()->objectsSnapped, 1);
    EXPECT_TRUE(Heard("encourage/").empty());
}

// A second finger on a picture already held neither takes it over nor lets it go.
TEST_P(MultiFingerShelfTest, SecondFingerOnAHeldPictureLeavesItToTheFirst) {
    GameObject* picture = Picture(3);
    glm::vec2 from = At(picture);
    glm::vec2 away = Game().ScreenOf(glm::vec3(0.0f, -1.0f, 0.0f));
    ReplayScript script;
    script.Down(0.0, from, 1).Glide(0.05, 0.3, from, away, 1);
    script.Stroke(0.35, 0.5, away, Game().ScreenOf(glm::vec3(-6.0f, -4.0f, 0.0f)), 2);
    script.Play(Game());
    EXPECT_TRUE(Drag(picture)->clicked);
    EXPECT_NEAR(glm::distance(glm::vec2(picture->Position()), glm::vec2(0.0f, -1.0f)), 0.0f, 0.05f);
    EXPECT_TRUE(Heard("encourage/").empty());
}

// A finger the window calls off (the window lost the touch) did not let go: the picture goes back in silence,
// wherever it was, and counts nothing.
TEST_P(MultiFingerShelfTest, CalledOffFingerSendsThePictureBackInSilence) {
    GameObject* picture = Picture(0);
    glm::vec3 rest = picture->Position();
    GameObject* wrong = WrongShelf(picture);
    ReplayScript script;
    script.Down(0.0, At(picture), 1).Glide(0.05, 0.4, At(picture), At(wrong), 1);
    script.Play(Game());
    GetWorld().GetInput().Push({InputEvent::Type::Cancel, 1, At(wrong)});
    Game().Advance(0.7);
    EXPECT_FALSE(Drag(picture)->clicked);
    EXPECT_TRUE(Heard("encourage/").empty());
    EXPECT_NEAR(glm::distance(picture->Position(), rest), 0.0f, 1e-4f);
    EXPECT_EQ(Controller()->objectsSnapped, 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, MultiFingerShelfTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Tablet" : "TouchScreenLaptop"; });

}  // namespace
}  // namespace lg
