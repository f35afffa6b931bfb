/*
 * Gives a wrong then a right answer on each sorting screen and checks that both are recorded in
 * that order.
 */
#include <gtest/gtest.h>

#include "activities/sorting/SortingTestSupport.h"
#include "support/ProgressAnswers.h"

namespace lg {
namespace {

using Answers = std::vector<std::string>;

TEST_F(ShelfSortingTest, EachDropOnAShelfIsAnAnswerAboutThePicturesLetter) {
    OpenScene("ShelfSorting_1");
    Game().Advance(1.0);
    GameObject* first = Loose().at(0);
    const std::string word = Word(first), letter = FirstLetter(word);
    DragTo(first, WrongShelf(first)->Position());
    // The refused picture has to glide back before SortRight can pick it up at rest.
    Game().Advance(0.8);
    SortRight(first);
    EXPECT_EQ(AnswersGiven(), (Answers{letter + " " + word + " wrong", letter + " " + word + " right"}));
}

TEST_F(VoiceSortingTest, EachTouchOfAPictureAnswersTheQuestionAsked) {
    OpenAndWaitForQuestion();
    // Copied before answering, since AnswerAndWaitForNext moves currentQuestion on to another
    // letter.
    const std::string asked = Controller()->currentQuestion;
    GameObject* wrong = WrongPicture();
    const std::string wrongWord = wrong->name, rightWord = RightPicture()->name;
    Game().Tap(wrong);
    Game().Advance(0.5);
    AnswerAndWaitForNext();
    // The letter is the one asked, not the touched picture's: m asked and sun touched gives "m sun
    // wrong".
    EXPECT_EQ(AnswersGiven(),
              (Answers{asked + " " + wrongWord + " wrong", asked + " " + rightWord + " right"}));
}

}  // namespace
}  // namespace lg
