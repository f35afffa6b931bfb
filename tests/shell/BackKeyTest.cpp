#include <string>

#include <gtest/gtest.h>

#include "platform/Scenes.h"
#include "shell/InGameOptions.h"
#include "shell/MenuButtons.h"
#include "shell/SettingsController.h"
#include "support/GameTest.h"

namespace lg {
namespace {

// What is open on the screen when the back key comes.
enum class Open { Nothing, QuitDialog, Settings, LetterChooser };

struct BackCase {
    const char* scene;
    Open open;
    // The screen showing after the key, and whether the quit dialog, the settings panel and the letter
    // chooser show then.
    const char* after;
    bool quitDialog;
    bool settings;
    bool chooser;
};

std::string Name(const ::testing::TestParamInfo<BackCase>& info) {
    const char* open[] = {"Nothing", "QuitDialog", "Settings", "LetterChooser"};
    return std::string(info.param.scene) + "_" + open[static_cast<int>(info.param.open)];
}

class BackKeyTest : public GameTest, public ::testing::WithParamInterface<BackCase> {
  protected:
    bool Showing(const char* name) {
        GameObject* object = Game().FindAny(name);
        return object && object->ActiveInHierarchy();
    }
};

// The back key closes the topmost thing first, the same on every screen; with nothing open it leaves an
// activity for the menu, and on the menu it asks whether to quit. The settings panel and the quit dialog
// never show together.
TEST_P(BackKeyTest, ClosesTheTopmostThingFirst) {
    const BackCase& c = GetParam();
    Launch();
    if (std::string(c.scene) != "MainMenu") Game().Open(c.scene);
    Game().Advance(2.0);
    switch (c.open) {
        case Open::Nothing:
            break;
        case Open::QuitDialog:
            if (GameObject* bar = Game().Find("OptionsBar"))
                bar->GetComponent<InGameOptions>()->ShowQuitDialog();
            else
                Game().Find("MenuButtons")->GetComponent<MenuButtons>()->ShowQuitDialog();
            break;
        case Open::Settings:
            Game().Find("SettingsController")->GetComponent<SettingsController>()->ShowSettings();
            break;
        case Open::LetterChooser:
            Game().Find("LetterChooser")->GetComponent<MenuButtons>()->ShowAllLetters();
            break;
    }
    Game().Step();
    Game().Escape();
    Game().Step(2);
    EXPECT_EQ(GetWorld().Scenes().ActiveName(), c.after);
    EXPECT_EQ(Showing("QuitCanvas"), c.quitDialog);
    EXPECT_EQ(Showing("SettingsCanvas"), c.settings);
    EXPECT_EQ(Showing("lettersScreen"), c.chooser);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, BackKeyTest,
    ::testing::Values(BackCase{"MainMenu", Open::Nothing, "MainMenu", true, false, false},
                      BackCase{"MainMenu", Open::QuitDialog, "MainMenu", false, false, false},
                      BackCase{"MainMenu", Open::Settings, "MainMenu", false, false, false},
                      BackCase{"Learn_DB", Open::Nothing, "MainMenu", false, false, false},
                      BackCase{"Learn_DB", Open::QuitDialog, "Learn_DB", false, false, false},
                      BackCase{"Learn_DB", Open::LetterChooser, "Learn_DB", false, false, false},
                      BackCase{"Guess_DB", Open::Nothing, "MainMenu", false, false, false},
                      BackCase{"Guess_DB", Open::QuitDialog, "Guess_DB", false, false, false},
                      BackCase{"MatchingStraightLine", Open::Nothing, "MainMenu", false, false, false},
                      BackCase{"MatchingStraightLine", Open::QuitDialog, "MatchingStraightLine", false, false,
                               false},
                      BackCase{"MatchingFreeLine", Open::Nothing, "MainMenu", false, false, false},
                      BackCase{"MatchingFreeLine", Open::QuitDialog, "MatchingFreeLine", false, false, false},
                      BackCase{"ShelfSorting_1", Open::Nothing, "MainMenu", false, false, false},
                      BackCase{"ShelfSorting_2", Open::QuitDialog, "ShelfSorting_2", false, false, false},
                      BackCase{"VoiceSort", Open::Nothing, "MainMenu", false, false, false},
                      BackCase{"VoiceSort", Open::QuitDialog, "VoiceSort", false, false, false},
                      BackCase{"LetterDrop", Open::Nothing, "MainMenu", false, false, false},
                      BackCase{"LetterDrop", Open::QuitDialog, "LetterDrop", false, false, false}),
    Name);

// The quit button of the menu lies under the settings panel's veil; the back key is the way to the quit
// dialog from the panel, and it comes in two steps: the panel goes, then the dialog comes.
TEST_F(GameTest, MenuBackKeyNeverShowsTheSettingsPanelAndTheQuitDialogTogether) {
    Launch();
    Game().Advance(2.0);
    auto* settings = Game().Find("SettingsController")->GetComponent<SettingsController>();
    settings->ShowSettings();
    for (int press = 0; press < 4; ++press) {
        Game().Escape();
        Game().Step();
        bool quit = Game().FindAny("QuitCanvas")->ActiveSelf();
        EXPECT_FALSE(quit && settings->IsShowing()) << "press " << press;
        EXPECT_EQ(quit, press % 2 == 1) << "press " << press;
    }
    EXPECT_FALSE(GetWorld().QuitRequested());
}

}  // namespace
}  // namespace lg
