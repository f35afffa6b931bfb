#include <gtest/gtest.h>

#include "activities/matching/MatchingTestSupport.h"
#include "support/ProgressAnswers.h"

namespace lg {
namespace {

template <class Activity>
class MatchingAnswersTest : public MatchingTest<Activity> {};
using Activities = ::testing::Types<StraightLine, FreeLine>;
TYPED_TEST_SUITE(MatchingAnswersTest, Activities);

// A line let go on a picture of another letter is a wrong answer about the letter it started from; a line
// let go on nothing answers nothing; a pair made is a right answer.
TYPED_TEST(MatchingAnswersTest, LinesLetGoOnAPictureAreAnswers) {
    this->OpenBoard();
    GameObject* letter = this->Board()->leftObjects[0];
    const std::string name = SpriteNameOf(letter);
    GameObject* wrong = this->WrongPictureFor(letter);
    this->DrawLine(letter->Position(), wrong->Position());
    this->DrawLine(letter->Position(), glm::vec3(0.0f, 4.6f, 0.0f));
    const std::string partner = SpriteNameOf(this->PartnerOf(letter));
    this->JoinPair(letter);
    EXPECT_EQ(AnswersGiven(), (std::vector<std::string>{name + " " + SpriteNameOf(wrong) + " wrong",
                                                        name + " " + partner + " right"}));
}

}  // namespace
}  // namespace lg
