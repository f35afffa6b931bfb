#include <string>

#include <gtest/gtest.h>

#include "SortingTestSupport.h"

namespace lg {
namespace {

// A touch on the speaker goes to the question, a touch on a picture to the judging; both are noted in the
// log. A finger that wobbles while on the picture still counts, one that slides off before lifting does not.
TEST_F(VoiceSortingTest, TouchesReachTheSpeakerOrTheJudging) {
    OpenAndWaitForQuestion();
    ASSERT_TRUE(Game().AdvanceUntil(
        [&] { return !Camera::Main()->gameObject->GetComponent<AudioSource>()->IsPlaying(); }, 3.0));
    Log::Clear();
    double before = Game().Now();
    Game().Tap(Speaker());
    EXPECT_EQ(Heard("words/", before), std::vector<std::string>{"words/" + Controller()->currentQuestion});
    EXPECT_EQ(LogCount("Object clicked"), 1);

    Game().Advance(1.0);
    GameObject* wrong = WrongPicture();
    glm::vec2 at = Game().ScreenOf(wrong);
    before = Game().Now();
    Game().Drag(at, at + glm::vec2(30.0f, 20.0f), 4);
    EXPECT_EQ(Heard("", before), std::vector<std::string>{"wrong"});
    EXPECT_EQ(LogCount(FirstLetter(wrong->name) + " || " + Controller()->currentQuestion), 1);

    Game().Advance(0.5);
    before = Game().Now();
    Game().Drag(Game().ScreenOf(RightPicture()), Game().ScreenOf(glm::vec3(0.0f, 3.9f, 0.0f)), 6);
    EXPECT_TRUE(Heard("", before).empty());
    EXPECT_EQ(LogCount("Object clicked"), 2);
}

}  // namespace
}  // namespace lg
