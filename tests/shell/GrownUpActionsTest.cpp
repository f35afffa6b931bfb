#include <string>

#include <gtest/gtest.h>

#include "platform/Scenes.h"
#include "shell/InGameOptions.h"
#include "shell/MenuButtons.h"
#include "support/GameTest.h"

namespace lg {
namespace {

class QuitAnswerTest : public GameTest, public ::testing::WithParamInterface<const char*> {};

// On every screen the quit dialog's "yes" is a grown-up's: taps (one, or many quick ones) and a press let go
// before the ring is full leave the game running, with the hold picture shown; a press held 2 s ends it.
TEST_P(QuitAnswerTest, OnlyAHeldPressEndsTheGame) {
    Launch();
    if (std::string(GetParam()) != "MainMenu") Game().Open(GetParam());
    Game().Advance(1.6);
    if (GameObject* bar = Game().Find("OptionsBar"))
        bar->GetComponent<InGameOptions>()->ShowQuitDialog();
    else
        Game().Find("MenuButtons")->GetComponent<MenuButtons>()->ShowQuitDialog();
    Game().Step();
    GameObject* yes = Game().Find("Yes");
    ASSERT_NE(yes, nullptr);
    for (int tap = 0; tap < 5; ++tap) Game().Tap(yes);
    EXPECT_TRUE(Game().Find("GateHint") != nullptr);
    Hold(yes, 1.2);
    Game().Advance(1.0);
    EXPECT_FALSE(GetWorld().QuitRequested());
    EXPECT_TRUE(Game().FindAny("QuitCanvas")->ActiveSelf());
    Hold(yes, 2.1);
    EXPECT_TRUE(GetWorld().QuitRequested());
}

INSTANTIATE_TEST_SUITE_P(Screens, QuitAnswerTest,
                         ::testing::Values("MainMenu", "Learn_DB", "Guess_DB", "MatchingStraightLine",
                                           "MatchingFreeLine", "ShelfSorting_1", "VoiceSort", "LetterDrop"));

}  // namespace
}  // namespace lg
