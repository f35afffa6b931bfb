#include <gtest/gtest.h>

#include "LetterDropTest.h"
#include "activities/letterdrop/DragMe.h"
#include "activities/letterdrop/PlayPhonicsController.h"
#include "support/ReplayScript.h"

namespace lg {
namespace {

// Two fingers take copies of the same letter. The first drops its copy on the letter's picture, which offers
// the next letter on the large one; the second finger's copy still shows the first letter and is judged by
// it: on the picture of the new letter it is a miss, not a right answer.
TEST_F(LetterDropTest, EachCopyIsJudgedByItsOwnLetter) {
    OpenLetterDrop();
    Game().Advance(0.5);
    const std::string first = Letter()->text;
    glm::vec2 letter = Game().ScreenOf(LetterObject());
    glm::vec2 middle = Game().ScreenOf(glm::vec3(0.0f, -1.0f, 0.0f));
    ReplayScript take;
    take.Down(0.0, letter, 1).Glide(0.05, 0.3, letter, middle, 1);
    take.Down(0.02, letter + glm::vec2(6.0f, 0.0f), 2).Glide(0.05, 0.3, letter, middle + glm::vec2(80, 0), 2);
    take.Play(Game());
    ASSERT_EQ(Icons().size(), 2u);

    glm::vec2 right = Game().ScreenOf(Picture(PictureOf(first)));
    ReplayScript drop;
    drop.Glide(0.0, 0.15, middle, right, 1, 5).Up(0.17, right, 1);
    drop.Play(Game());
    const std::string next = Letter()->text;
    ASSERT_NE(next, first);
    ASSERT_FALSE(next.empty());
    EXPECT_EQ(Receiving(PictureOf(first))->color.a, 1.0f);
    auto* dragMe = LetterObject()->GetComponent<DragMe>();
    ASSERT_TRUE(dragMe->m_DraggingIcons.count(2));
    EXPECT_EQ(dragMe->m_DraggingIcons.at(2)->GetComponent<Text>()->text, first);

    int waitingBefore = static_cast<int>(PlayPhonicsController::optionsIndexList.size());
    double before = Game().Now();
    glm::vec2 other = Game().ScreenOf(Picture(PictureOf(next)));
    ReplayScript miss;
    miss.Glide(0.0, 0.15, middle + glm::vec2(80, 0), other, 2, 5).Up(0.17, other, 2);
    miss.Play(Game());
    EXPECT_EQ(Receiving(PictureOf(next))->color.a, 0.0f);
    EXPECT_EQ(Letter()->text, next);
    EXPECT_EQ(static_cast<int>(PlayPhonicsController::optionsIndexList.size()), waitingBefore);
    EXPECT_EQ(Heard("encourage/", before).size(), 1u);
    EXPECT_TRUE(Icons().empty());
}

}  // namespace
}  // namespace lg
