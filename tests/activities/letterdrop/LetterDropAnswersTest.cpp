#include <gtest/gtest.h>

#include "activities/letterdrop/LetterDropTest.h"
#include "support/ProgressAnswers.h"

namespace lg {
namespace {

// A letter dropped on a picture answers about the picture's letter.
TEST_F(LetterDropTest, EachDropOnAPictureIsAnAnswerAboutItsLetter) {
    OpenLetterDrop();
    const std::string letter = Letter()->text;
    int wrong = WrongPictureFor(letter);
    const std::string wrongWord = Word(wrong);
    DropLetterOn(wrong);
    Game().Advance(0.5);
    int right = DropRight();
    EXPECT_EQ(AnswersGiven(), (std::vector<std::string>{wrongWord.substr(0, 1) + " " + wrongWord + " wrong",
                                                        letter + " " + Word(right) + " right"}));
}

}  // namespace
}  // namespace lg
