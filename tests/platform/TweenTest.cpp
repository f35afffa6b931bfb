#include <cmath>

#include <gtest/gtest.h>

#include "platform/Easing.h"
#include "platform/Log.h"
#include "platform/Tween.h"
#include "platform/headless/HeadlessGame.h"

namespace lg {
namespace {

class TweenTest : public ::testing::Test {
  protected:
    TweenTest() {
        Log::SetEcho(false);
        object = game.GetWorld().Create("thing");
        object->localPosition = {1, 2, 0};
    }
    HeadlessGame game;
    GameObject* object;
};

TEST(EasingTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (Ease ease : kAllEases) {
        SCOPED_TRACE(std::string(EaseName(ease)));
        EXPECT_NEAR(Evaluate(ease, 0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(Evaluate(ease, 1.0f), 1.0f, 1e-5f);
        EXPECT_EQ(EaseByName(EaseName(ease)), ease);
    }
}

TEST(EasingTest, CurvesHaveTheirShapes) {
    struct Case {
        Ease ease;
        float t, expected;
    } cases[] = {
        {Ease::Linear, 0.25f, 0.25f},          {Ease::InQuad, 0.5f, 0.25f}, {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuart, 0.5f, 0.5f},        {Ease::OutExpo, 0.1f, 0.5f}, {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-4f) << EaseName(c.ease);
    // Back and elastic overshoot on the way.
    EXPECT_LT(Evaluate(Ease::InBack, 0.3f), 0.0f);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);
    EXPECT_EQ(EaseByName("ease-out-expo"), Ease::OutExpo);
    EXPECT_EQ(EaseByName("no such curve"), std::nullopt);
}

TEST_F(TweenTest, MoveToEndsExactlyAfterItsDurationOnTheTickClock) {
    game.Step();
    TweenHandle t = MoveTo(object, {5, 2, 0}, 1.0).Ease(Ease::Linear);
    game.Step(30);
    EXPECT_NEAR(object->Position().x, 3.0f, 1e-4f);
    game.Step(29);
    EXPECT_TRUE(t.IsRunning());
    game.Step();
    EXPECT_FLOAT_EQ(object->Position().x, 5.0f);
    EXPECT_FALSE(t.IsRunning());
    EXPECT_EQ(game.GetWorld().GetTweener().Count(), 0u);
}

// A delay holds the tween for exactly its length on the tick clock: nothing moves during it, and the tween
// runs its whole duration after it.
TEST_F(TweenTest, DelayHoldsTheTweenForItsWholeLength) {
    game.Step();
    MoveTo(object, {5, 2, 0}, 1.0).Ease(Ease::Linear).Delay(0.5);
    ScaleFrom(object, glm::vec3(0.0f), 1.0).Ease(Ease::Linear).Delay(0.5);
    struct Check {
        int frames;  // since the tweens were made
        float x, scale;
    };
    int stepped = 0;
    for (Check c :
         {Check{10, 1.0f, 1.0f}, Check{20, 1.0f, 1.0f}, Check{29, 1.0f, 1.0f}, Check{45, 2.0f, 0.25f},
          Check{60, 3.0f, 0.5f}, Check{89, 4.9333f, 0.9833f}, Check{90, 5.0f, 1.0f}}) {
        game.Step(c.frames - stepped);
        stepped = c.frames;
        EXPECT_NEAR(object->Position().x, c.x, 1e-3f) << "after " << c.frames << " frames";
        EXPECT_NEAR(object->localScale.x, c.scale, 1e-3f) << "after " << c.frames << " frames";
    }
    EXPECT_EQ(game.GetWorld().GetTweener().Count(), 0u);
}

TEST_F(TweenTest, FormsResolveTheirEndsWhenTheyStart) {
    game.Step();
    ScaleFrom(object, glm::vec3(0.0f), 0.5);
    EXPECT_FLOAT_EQ(object->localScale.x, 0.0f);  // a from-tween places the object at once
    MoveBy(object, {0, 3, 0}, 0.5).Delay(0.5);
    object->localPosition.y = 10;  // the by-tween reads its start when its delay is over
    game.Step(60);
    EXPECT_FLOAT_EQ(object->localScale.x, 1.0f);
    EXPECT_FLOAT_EQ(object->Position().y, 13.0f);
}

TEST_F(TweenTest, ShakePutsTheObjectBackAndRotateByTurnsWhole) {
    game.Step();
    ShakePosition(object, {7, 7, 0}, 1.0);
    RotateBy(object, 360.0f, 1.0).Ease(Ease::Linear);
    game.Step(30);
    EXPECT_NEAR(std::abs(object->AngleZ()), 180.0f, 1.0f);
    game.Step(30);
    EXPECT_FLOAT_EQ(object->Position().x, 1.0f);
    EXPECT_FLOAT_EQ(object->Position().y, 2.0f);
    EXPECT_NEAR(object->AngleZ(), 0.0f, 1e-3f);
}

TEST_F(TweenTest, HandleKeptAfterTheTweenHasEndedDoesNothing) {
    game.Step();
    TweenHandle kept = MoveTo(object, {5, 2, 0}, 0.1);
    bool completed = false;
    kept.OnComplete([&] { completed = true; });
    game.Step(6);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(kept.IsRunning());
    EXPECT_EQ(game.GetWorld().GetTweener().Count(), 0u);

    // The tween's storage is gone; a later tween is not the kept one, whatever the handle is asked.
    TweenHandle later = MoveTo(object, {9, 2, 0}, 1.0).Ease(Ease::Linear);
    kept.Ease(Ease::InBack).Delay(3.0).OnComplete([] { FAIL() << "an ended tween completed again"; });
    kept.Kill();
    EXPECT_FALSE(kept.IsRunning());
    EXPECT_TRUE(later.IsRunning());
    game.Step(30);
    EXPECT_NEAR(object->Position().x, 7.0f, 1e-3f);
    EXPECT_FALSE(TweenHandle().IsRunning());
}

// A sequence: the second tween waits for the first, takes its ends when it starts and goes on with the part
// of the frame the first did not use, so that the pair ends exactly after the sum of their lengths.
TEST_F(TweenTest, ThenRunsTheNextTweenOnTheTimeTheFirstLeft) {
    game.Step();
    int completed = 0;
    // 0.025 s is a frame and a half.
    MoveTo(object, {5, 2, 0}, 0.025)
        .Ease(Ease::Linear)
        .OnComplete([&] { ++completed; })
        .Then(MoveBy(object, {1, 0, 0}, 1.0).Ease(Ease::Linear).OnComplete([&] { ++completed; }))
        .Then(ScaleFrom(object, glm::vec3(0.0f), 0.5).Ease(Ease::Linear));
    EXPECT_FLOAT_EQ(object->localScale.x, 1.0f) << "a waiting from-tween leaves the object as it is";
    game.Step();
    EXPECT_NEAR(object->Position().x, 1.0f + 4.0f * (2.0f / 3.0f), 1e-3f);
    game.Step();
    EXPECT_EQ(completed, 1);
    // Half a frame (1/120 s) of the second frame went to the move by one unit over one second.
    EXPECT_NEAR(object->Position().x, 5.0f + 1.0f / 120.0f, 1e-4f);
    EXPECT_FLOAT_EQ(object->localScale.x, 1.0f);
    game.Step(59);
    EXPECT_EQ(completed, 1);
    game.Step();  // 62 frames: 0.025 s + 1 s ended half a frame ago
    EXPECT_EQ(completed, 2);
    EXPECT_FLOAT_EQ(object->Position().x, 6.0f);
    EXPECT_NEAR(object->localScale.x, (1.0f / 120.0f) / 0.5f, 1e-4f);
    game.Step(30);
    EXPECT_FLOAT_EQ(object->localScale.x, 1.0f);
    EXPECT_EQ(game.GetWorld().GetTweener().Count(), 0u);
}

TEST_F(TweenTest, KillingTheFirstTweenOfASequenceStartsTheNext) {
    game.Step();
    TweenHandle first = MoveTo(object, {5, 2, 0}, 1.0);
    first.Then(ScaleTo(object, glm::vec3(3.0f), 0.5).Ease(Ease::Linear));
    game.Step(10);
    EXPECT_FLOAT_EQ(object->localScale.x, 1.0f);
    first.Kill();
    game.Step(15);
    EXPECT_NEAR(object->localScale.x, 2.0f, 1e-3f);
}

TEST_F(TweenTest, TweenOfADestroyedObjectJustEnds) {
    game.Step();
    MoveTo(object, {5, 5, 0}, 1.0);
    game.Step(10);
    game.GetWorld().Destroy(object);
    game.Step(60);
    EXPECT_EQ(game.GetWorld().GetTweener().Count(), 0u);
}

}  // namespace
}  // namespace lg
