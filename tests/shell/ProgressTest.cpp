#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "activities/guess/GuessController_DB.h"
#include "activities/guess/ObjectEffects_Guess.h"
#include "data/Column.h"
#include "platform/Scenes.h"
#include "shell/Progress.h"
#include "support/GameTest.h"

namespace lg {
namespace {

// The run's answers and visits as the store keeps them, played on the game clock.
class ProgressTest : public GameTest {
  protected:
    ProgressTest() {
        GuessController_DB::ResetProgression();
        Progress::UseGameClock();
    }
    ~ProgressTest() override { Progress::UseWallClock(); }

    std::vector<AnswerRecord> Answers() {
        Progress::Store().Flush();
        return Progress::Store().Answers(Progress::Child().id);
    }
};

TEST_F(ProgressTest, AGuessTurnRecordsTheWrongTouchesAndTheRightOneWithTheQuestion) {
    OpenFromMenu("Guess_DB");
    Game().Step(2);
    auto* guess = Game().Find("GuessController")->GetComponent<GuessController_DB>();
    const std::string letter = guess->questionString;
    const std::string word = guess->rows[0]->Text(Column::Name);
    GameObject* wrong = nullptr;
    for (GameObject* o : GetWorld().Traverse(true))
        if (o->GetComponent<ObjectEffects_Guess>() && o->name != "correct" && o->name != "question")
            wrong = o;
    ASSERT_NE(wrong, nullptr);
    Game().Tap(wrong);
    Game().Advance(0.5);
    Progress::Helped();
    Game().Tap(Game().Find("correct"));
    Game().Advance(0.5);
    // Touches after the turn is decided answer nothing.
    Game().Tap(Game().Find("correct"));
    Game().Advance(0.5);

    std::vector<AnswerRecord> answers = Answers();
    ASSERT_EQ(answers.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(answers[i].activity, "Guess_DB");
        EXPECT_EQ(answers[i].letter, letter);
        EXPECT_EQ(answers[i].word, word);
        EXPECT_EQ(answers[i].right, i == 1);
        EXPECT_EQ(answers[i].helped, i == 1) << "help marks the answer that follows it";
        EXPECT_EQ(answers[i].child, Progress::Child().id);
    }
    EXPECT_LT(answers[0].time, answers[1].time);
}

// After two misses the spoken help shows the right board: the answer that follows is marked as helped.
TEST_F(ProgressTest, TheAnswerAfterTheRightBoardWasShownIsHelped) {
    OpenFromMenu("Guess_DB");
    Game().Step(2);
    std::vector<GameObject*> wrong;
    for (GameObject* o : GetWorld().Traverse(true))
        if (o->GetComponent<ObjectEffects_Guess>() && o->name != "correct" && o->name != "question")
            wrong.push_back(o);
    ASSERT_GE(wrong.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        Game().Tap(wrong[static_cast<size_t>(i)]);
        Game().Advance(0.3);
    }
    Game().Tap(Game().Find("correct"));
    Game().Advance(0.3);
    std::vector<AnswerRecord> answers = Answers();
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_FALSE(answers[0].helped);
    EXPECT_FALSE(answers[1].helped);
    EXPECT_TRUE(answers[2].right);
    EXPECT_TRUE(answers[2].helped);
}

TEST_F(ProgressTest, AVisitLastsFromOpeningAnActivityToLeavingIt) {
    Launch();
    Game().Open("VoiceSort");
    Game().Advance(90.0);
    Game().Open("MainMenu");
    Game().Advance(30.0);
    Game().Open("Learn_DB");
    Game().Advance(30.0);
    Progress::Close();
    Progress::Open(settingsFile + ".progress");
    double minutes = Progress::Store().MinutesPlayed(Progress::Child().id);
    // The menu's half minute is not play; the visit still open when the run ended counts up to its end.
    EXPECT_NEAR(minutes, 2.0, 0.02);
}

}  // namespace
}  // namespace lg
