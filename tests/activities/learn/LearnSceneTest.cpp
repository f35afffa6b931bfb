#include <string>

#include <gtest/gtest.h>

#include "LearnTestSupport.h"
#include "platform/BoxCollider.h"
#include "platform/EventSystem.h"
#include "platform/Scenes.h"
#include "shell/Fading.h"

namespace lg {
namespace {

using LearnSceneTest = LearnTest;

// Everything the child touches is big and lies within the part of the screen that 4:3 shows as well.
TEST_F(LearnSceneTest, TouchTargetsAreBigAndInsideTheMiddleOfTheScreen) {
    OpenLearn(0);
    Settle();
    LearnController_DB* c = Controller();
    for (GameObject* target : {c->learnObjects[0], c->learnObjects[1], c->learnObjects[2], c->learnObject,
                               c->nextButton, c->prevButton}) {
        glm::vec3 low, high;
        target->GetComponent<BoxCollider>()->WorldBounds(low, high);
        EXPECT_GE(low.x, -6.4f) << target->name;
        EXPECT_LE(high.x, 6.4f) << target->name;
        EXPECT_GE(high.x - low.x, 1.2f) << target->name;
        EXPECT_GE(high.y - low.y, 1.2f) << target->name;
        // A tap where it shows reaches it.
        EXPECT_EQ(GetWorld().GetEvents().HitTest(Game().ScreenOf(target)), target) << target->name;
    }
}

struct StepCase {
    int from;
    const char* button;
    int to;
    const char* shows;
};

class LearnStepTest : public LearnTest, public ::testing::WithParamInterface<StepCase> {};

// The next and previous buttons step the letter with wrap-around, click at once and reload the screen on the
// new letter without the entry fade.
TEST_P(LearnStepTest, NextAndPreviousStepTheLetterAndReloadWithoutTheFade) {
    const StepCase& c = GetParam();
    DataFeed::enableFading = true;
    OpenLearn(c.from);
    ASSERT_TRUE(Game().Find("Fade")->GetComponent<Fading>()->Enabled());
    Settle();
    const ObjectId before = Controller()->gameObject->Id();
    const double t = Game().Now();
    Game().Tap(Game().Find(c.button));
    bool clicked = false;
    for (const PlayRecord& r : Game().Plays())
        if (r.path == "click" && r.time >= t) clicked = true;
    EXPECT_TRUE(clicked);
    Game().Step();
    ASSERT_NE(Controller()->gameObject->Id(), before) << "the screen reloaded";
    EXPECT_EQ(GetWorld().Scenes().ActiveName(), "Learn_DB");
    EXPECT_EQ(DataFeed::phonicLetterIndex, c.to);
    EXPECT_EQ(LetterText()->text, c.shows);
    EXPECT_FALSE(Game().Find("Fade")->GetComponent<Fading>()->Enabled());
}

INSTANTIATE_TEST_SUITE_P(Steps, LearnStepTest,
                         ::testing::Values(StepCase{25, "Next", 0, "Aa"}, StepCase{0, "Prev", 25, "Zz"},
                                           StepCase{24, "Next", 25, "Zz"}, StepCase{1, "Prev", 0, "Aa"},
                                           StepCase{4, "Next", 5, "Ff"}, StepCase{4, "Prev", 3, "Dd"}),
                         [](const auto& info) {
                             return std::string(info.param.button) + "From" + std::to_string(info.param.from);
                         });

// The chooser opens over the whole screen and its letter buttons open the screen on their letter.
TEST_F(LearnSceneTest, LetterChooserOpensOverTheScreenAndPicksALetter) {
    OpenLearn(0);
    Settle();
    GameObject* panel = Game().FindAny("lettersScreen");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->ActiveInHierarchy());
    Game().Tap(Game().Find("ShowAllLetters"));
    EXPECT_TRUE(panel->ActiveInHierarchy());
    Game().Tap(Game().Find("3"));
    Game().Step();
    EXPECT_EQ(DataFeed::phonicLetterIndex, 2);
    EXPECT_EQ(LetterText()->text, "Cc");
}

// The overlay of a zoom lies over the options bar and the chooser's button as well: taps there do nothing
// until the screen is back.
TEST_F(LearnSceneTest, OverlayOfAZoomTakesTapsMeantForTheBarAndTheChooser) {
    OpenLearn(0);
    Settle();
    GameObject* chooser = Game().Find("ShowAllLetters");
    GameObject* home = Game().Find("Home");
    ASSERT_NE(chooser, nullptr);
    ASSERT_NE(home, nullptr);
    TapAt(Picture(0));
    Game().Advance(0.5);
    Game().Tap(chooser);
    Game().Tap(home);
    Game().Step();
    EXPECT_FALSE(Game().FindAny("lettersScreen")->ActiveInHierarchy());
    EXPECT_EQ(GetWorld().Scenes().ActiveName(), "Learn_DB");
    EXPECT_TRUE(Overlay()->ActiveSelf());
    ASSERT_TRUE(WaitForIdle(6.0));
    Game().Tap(chooser);
    EXPECT_TRUE(Game().FindAny("lettersScreen")->ActiveInHierarchy());
}

}  // namespace
}  // namespace lg
