#include <memory>

#include <gtest/gtest.h>

#include "Game.h"
#include "MatchingTestSupport.h"
#include "support/ReplayScript.h"

namespace lg {
namespace {

// Both matching boards played with several fingers, on a tablet and on a touch-screen laptop (fingers that
// are no mouse): a line follows the finger that started it.
template <class Activity>
class MultiFingerMatchingTest : public MatchingTest<Activity> {
  protected:
    void OpenOn(bool touchDevice) {
        HeadlessGame::Options options;
        options.contentRoot = LG_TEST_CONTENT;
        options.touchDevice = touchDevice;
        this->game = std::make_unique<HeadlessGame>(std::move(options));
        RegisterScenes(this->GetWorld());
        this->launched = false;
        this->OpenBoard();
    }
    glm::vec2 At(const GameObject* object) { return this->Game().ScreenOf(object); }
};

using Activities = ::testing::Types<StraightLine, FreeLine>;
TYPED_TEST_SUITE(MultiFingerMatchingTest, Activities);

// Three fingers: one draws a line to its pair, a palm rests and shifts, and a third presses on another letter
// on the way. Only the first finger's line is drawn and joined; the others start nothing.
TYPED_TEST(MultiFingerMatchingTest, ThreeFingersAndALineFollowsTheFirst) {
    for (bool touchDevice : {false, true}) {
        SCOPED_TRACE(touchDevice ? "tablet" : "touch-screen laptop");
        this->OpenOn(touchDevice);
        auto* c = this->Board();
        GameObject* letter = c->leftObjects[0];
        GameObject* partner = this->PartnerOf(letter);
        GameObject* other = c->leftObjects[2];
        glm::vec2 palm = this->Game().ScreenOf(glm::vec3(0.5f, -4.3f, 0.0f));
        ReplayScript script;
        script.Down(0.0, palm, 1).Glide(0.05, 0.8, palm, palm + glm::vec2(20.0f, -8.0f), 1);
        script.Stroke(0.1, 0.6, this->At(letter), this->At(partner), 2, 16);
        script.Stroke(0.3, 0.4, this->At(other), this->At(other) + glm::vec2(40.0f, 0.0f), 3, 3);
        script.Play(this->Game());
        ASSERT_EQ(c->finalLeftList.size(), 1u);
        EXPECT_EQ(c->finalLeftList[0], letter);
        EXPECT_EQ(c->finalRightList[0], partner);
        EXPECT_FALSE(c->isMousePressed);
        EXPECT_EQ(this->LineObjects().size(), 1u);
    }
}

// A palm that lands in the same moment as the finger on a letter does not take the press.
TYPED_TEST(MultiFingerMatchingTest, PalmLandingWithTheFingerLeavesThePressToTheFinger) {
    this->OpenOn(false);
    auto* c = this->Board();
    GameObject* letter = c->leftObjects[2];
    GameObject* partner = this->PartnerOf(letter);
    glm::vec2 palm = this->Game().ScreenOf(glm::vec3(0.5f, -4.3f, 0.0f));
    ReplayScript script;
    script.Down(0.0, palm, 1);
    script.Stroke(0.0, 0.4, this->At(letter), this->At(partner), 2, 12);
    script.Play(this->Game());
    ASSERT_EQ(c->finalLeftList.size(), 1u);
    EXPECT_EQ(c->finalLeftList[0], letter);
}

// While a finger draws, a second finger lifting over the partner does not end the line; the line still
// follows the first finger and is joined only where the first finger lifts.
TYPED_TEST(MultiFingerMatchingTest, SecondFingerNeitherMovesNorEndsTheLine) {
    this->OpenOn(false);
    auto* c = this->Board();
    GameObject* letter = c->leftObjects[1];
    GameObject* partner = this->PartnerOf(letter);
    glm::vec2 middle = this->Game().ScreenOf(glm::vec3(0.0f, 0.0f, 0.0f));
    ReplayScript script;
    script.Down(0.0, this->At(letter), 1).Glide(0.05, 0.3, this->At(letter), middle, 1);
    script.Stroke(0.1, 0.4, this->At(partner) + glm::vec2(0.0f, 30.0f), this->At(partner), 2);
    script.Play(this->Game());
    EXPECT_TRUE(c->isMousePressed);
    EXPECT_TRUE(c->finalLeftList.empty());
    ASSERT_NE(c->lineRenderer, nullptr);
    glm::vec3 end = c->lineRenderer->GetPosition(c->lineRenderer->PositionCount() - 1);
    EXPECT_NEAR(glm::length(glm::vec2(end)), 0.0f, 0.3f);

    ReplayScript finish;
    finish.Glide(0.0, 0.3, middle, this->At(partner), 1).Up(0.35, this->At(partner), 1);
    finish.Play(this->Game());
    ASSERT_EQ(c->finalLeftList.size(), 1u);
    EXPECT_EQ(c->finalLeftList[0], letter);
}

}  // namespace
}  // namespace lg
