/*
 * Drives the guessing screen in simulated time and checks how its boards answer taps, through the
 * clips they play, their scale and tilt, and the tweens running on them. The fixture opens the
 * screen and lets it settle, so a test starts with the boards at rest; the pop-in test opens it
 * again to catch them moving. Where sounds matter, a test notes the clock before it taps and looks
 * at the plays from that moment on.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "activities/guess/GuessTestSupport.h"
#include "data/DataFeed.h"
#include "platform/Tween.h"

namespace lg {
namespace {

class GuessBoardTest : public GuessTest {
  protected:
    void SetUp() override {
        Launch();
        Game().Open("Guess_DB");
        Settle();
    }

    // Steps through a stretch of time and reports the largest tilt of a board seen on the way.
    float LargestTilt(GameObject* board, double seconds) {
        float largest = 0.0f;
        double end = Game().Now() + seconds;
        // Samples after each step, so a short peak is not missed, and may run up to one frame past
        // the end: 0.7 s can finish near 0.717 s, still short of the fall at 0.75 s.
        while (Game().Now() < end) {
            Game().Step();
            largest = std::max(largest, std::fabs(board->AngleZ()));
        }
        return largest;
    }
};

TEST_F(GuessBoardTest, WrongBoardSaysWrongShakesAndFallsWithItsThreeClips) {
    GameObject* board = WrongBoards().front();
    const double touched = Game().Now();
    Game().Tap(board);
    // "wrong" and the shake together, on the board's own source.
    EXPECT_EQ(PlayedBy(board->name, touched), (std::vector<std::string>{"wrong", "sfx/shake"}));
    // The flag is up as soon as the tap is handled, well before the board starts to fall.
    EXPECT_TRUE(board->GetComponent<ObjectEffects_Guess>()->dropped);

    float tilt = LargestTilt(board, 0.7);
    EXPECT_GT(tilt, 0.5f) << "the board shakes";
    EXPECT_LE(tilt, 5.0f + 1e-3f);
    EXPECT_EQ(PlayedBy(board->name, touched).size(), 2u) << "no fall yet at 0.7 s";
    Game().Advance(0.1);
    std::vector<PlayRecord> heard;
    for (const PlayRecord& r : Game().Plays())
        if (r.source == board->name) heard.push_back(r);
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[2].path, "sfx/fall");
    // The fall starts on a frame, so its delay may be off by one frame of 1/60 s.
    EXPECT_NEAR(heard[2].time - heard[0].time, 0.75, 1.0 / 60.0 + 1e-6);

    // About 1.8 s after the touch in all, just past the end of the shrink.
    Game().Advance(1.0);
    EXPECT_NEAR(board->localScale.x, 0.0f, 1e-4f) << "gone about 1.75 s after the touch";
    EXPECT_NEAR(board->AngleZ(), 0.0f, 1e-3f) << "the shake puts the board back upright";
    EXPECT_FALSE(Controller()->TurnOver());
    EXPECT_EQ(Game().Find(board->name), board) << "a wrong board keeps its name";
}

TEST_F(GuessBoardTest, SecondTapOnAFallingWrongBoardPlaysTheSequenceAgain) {
    GameObject* board = WrongBoards().front();
    const double touched = Game().Now();
    Game().Tap(board);
    Game().Advance(0.3);
    Game().Tap(board);
    Game().Advance(1.0);
    // The second tap does not cancel the first sequence: the falls come 0.75 s after each tap, at
    // 0.75 and 1.05 s, and both lie within the 1.3 s that have passed.
    EXPECT_EQ(PlayedBy(board->name, touched),
              (std::vector<std::string>{"wrong", "sfx/shake", "wrong", "sfx/shake", "sfx/fall", "sfx/fall"}));
}

TEST_F(GuessBoardTest, BoardsThatFellAreNotDroppedAgainAfterTheRightAnswer) {
    std::vector<GameObject*> wrong = WrongBoards();
    // One board is needed to fall before the answer and another to be still standing when it
    // comes.
    ASSERT_GE(wrong.size(), 2u);
    GameObject* fallen = wrong[0];
    GameObject* standing = wrong[1];
    Game().Tap(fallen);
    Game().Advance(2.0);
    ASSERT_NEAR(fallen->localScale.x, 0.0f, 1e-4f);

    const double answered = Game().Now();
    Game().Tap(Game().Find("correct"));
    ASSERT_TRUE(Game().AdvanceUntil(
        [&] {
            for (const PlayRecord& r : Game().Plays())
                if (r.path == "sfx/drop" && r.time >= answered) return true;
            return false;
        },
        5.0));
    Game().Step();
    // Tweens are counted per object, so a board dropped twice would show one here. Neither board
    // may play a clip of its own either: the drop sound comes from another source.
    EXPECT_EQ(GetWorld().GetTweener().Count(fallen->Id()), 0u) << "no second shrink";
    EXPECT_EQ(GetWorld().GetTweener().Count(standing->Id()), 1u) << "the standing board falls";
    EXPECT_TRUE(PlayedBy(fallen->name, answered).empty());
    EXPECT_TRUE(PlayedBy(standing->name, answered).empty());
}

TEST_F(GuessBoardTest, OptionPicturesPopInFromNothingToTheirRestingScale) {
    // The pop-in was over when the fixture settled, so the screen is opened anew and the boards
    // are fetched again from it.
    Game().Open("Guess_DB");
    std::vector<GameObject*> boards = ShownBoards();
    ASSERT_FALSE(boards.empty());
    for (GameObject* board : boards) {
        EXPECT_TRUE(board->GetComponent<SpriteRenderer>()->Enabled())
            << "the face shows before its first frame";
        EXPECT_LT(board->FindChild("option")->localScale.x, 0.1f);
    }
    EXPECT_FLOAT_EQ(ObjectEffects_Guess::ImgScale, DataFeed::optionScale);
    Game().Advance(0.85);
    for (GameObject* board : boards)
        EXPECT_NEAR(board->FindChild("option")->localScale.x, DataFeed::optionScale, 1e-4f);
}

TEST_F(GuessBoardTest, OptionShrinksInAndSpringsBackOut) {
    GameObject* board = ShownBoards().front();
    Game().Advance(1.0);
    auto* effects = board->GetComponent<ObjectEffects_Guess>();
    effects->AnimateObjectIn();
    Game().Advance(0.55);
    // The shrink takes a fixed 0.4 off the resting scale and must be over within 0.55 s.
    EXPECT_NEAR(board->FindChild("option")->localScale.x, DataFeed::optionScale - 0.4f, 1e-4f);
    effects->AnimateObjectOut();
    Game().Advance(0.55);
    EXPECT_NEAR(board->FindChild("option")->localScale.x, DataFeed::optionScale, 1e-4f);
}

TEST_F(GuessBoardTest, QuestionNeverAnswersTouchesThroughItsBoardComponent) {
    GameObject* question = Game().Find("question");
    auto* effects = question->GetComponent<ObjectEffects_Guess>();
    ASSERT_NE(effects, nullptr);
    const double touched = Game().Now();
    Game().Tap(question);
    Game().Advance(2.0);
    EXPECT_FALSE(effects->dropped);
    // A wrong board would have shrunk to nothing within these 2 s.
    EXPECT_GT(question->localScale.x, 0.5f);
    for (const PlayRecord& r : Game().Plays())
        if (r.time >= touched) {
            EXPECT_NE(r.path, "wrong");
        }
    EXPECT_FALSE(Controller()->TurnOver());
}

}  // namespace
}  // namespace lg
