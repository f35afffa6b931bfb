#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "Game.h"
#include "data/DataFeed.h"
#include "platform/Camera.h"
#include "platform/Settings.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/Toggle.h"
#include "support/GameTest.h"

namespace lg {
namespace {

// The letter-case preference from the settings panel to the settings file and back through a restart.
class SettingsTest : public GameTest {
  protected:
    // Ends the run and launches the game again on the same settings file, as a child reopening it would.
    void Restart() {
        game.reset();
        DataFeed::ResetRunState();
        Settings::Open(settingsFile);
        HeadlessGame::Options options;
        options.contentRoot = LG_TEST_CONTENT;
        game = std::make_unique<HeadlessGame>(std::move(options));
        RegisterScenes(game->GetWorld());
        Launch();
    }
    ~SettingsTest() override {
        // Names of parameterised tests hold a "/", which puts their settings file in a folder of its own.
        std::filesystem::path folder = std::filesystem::path(settingsFile).parent_path();
        std::error_code error;
        while (folder != std::filesystem::temp_directory_path() && folder.has_parent_path()) {
            std::filesystem::remove_all(folder, error);
            folder = folder.parent_path();
        }
    }
    void WriteSettingsFile(const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(settingsFile).parent_path());
        std::ofstream out(settingsFile, std::ios::binary);
        out << text;
        ASSERT_TRUE(out.good());
    }
    std::string SettingsFileText() {
        std::ifstream in(settingsFile, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    Toggle* ToggleOf(const char* name) { return Game().FindAny(name)->GetComponent<Toggle>(); }
    void OpenPanel() {
        Game().Advance(1.6);  // the corner buttons show
        Game().Tap(Game().Find("Settings"));
        Game().Advance(0.6);
    }
};

TEST_F(SettingsTest, FreshInstallShowsSmallLettersAndThePanelOpensOnThem) {
    Launch();
    EXPECT_FALSE(DataFeed::isUpperCase);
    OpenPanel();
    EXPECT_TRUE(Game().FindAny("SettingsCanvas")->ActiveSelf());
    EXPECT_TRUE(ToggleOf("LowerCase")->IsOn());
    EXPECT_FALSE(ToggleOf("UpperCase")->IsOn());
    EXPECT_EQ(Game().Find("Letter_a")->GetComponent<Text>()->text, "a");
}

TEST_F(SettingsTest, PanelGrowsInFromNothingOverHalfASecond) {
    Launch();
    Game().Advance(1.6);
    GameObject* bg = Game().FindAny("bg");
    Game().Tap(Game().Find("Settings"));
    EXPECT_LT(bg->localScale.x, 0.5f);
    Game().Advance(0.5);
    EXPECT_NEAR(bg->localScale.x, 1.0f, 1e-3f);
    // Opened again right after closing, it grows in again to the same size.
    Game().Tap(Game().Find("CloseSettings"));
    Game().Tap(Game().Find("Settings"));
    Game().Tap(Game().Find("CloseSettings"));
    Game().Tap(Game().Find("Settings"));
    Game().Advance(0.6);
    EXPECT_NEAR(bg->localScale.x, 1.0f, 1e-3f);
}

// Capitals chosen: the choice is stored at once, the next screen built after the panel closes shows it, and
// after a restart capitals show from start-up on.
TEST_F(SettingsTest, CapitalsChosenSurviveARestart) {
    Launch();
    OpenPanel();
    EXPECT_FALSE(Settings::HasKey("LETTERCASE"));
    Game().Tap(Game().Find("UpperCase"));
    // The choice takes effect and is stored as it is made, and the menu's letters behind the panel show it.
    EXPECT_TRUE(DataFeed::isUpperCase);
    EXPECT_EQ(SettingsFileText(), "LETTERCASE=1\nSPOKENHELP=1\n");
    EXPECT_EQ(Game().FindAny("Letter_a")->GetComponent<Text>()->text, "A");
    Game().Tap(Game().Find("CloseSettings"));
    EXPECT_TRUE(DataFeed::isUpperCase);
    EXPECT_FALSE(Game().FindAny("SettingsCanvas")->ActiveSelf());
    EXPECT_EQ(SettingsFileText(), "LETTERCASE=1\nSPOKENHELP=1\n");
    EXPECT_EQ(Game().Find("Letter_a")->GetComponent<Text>()->text, "A");
    EXPECT_EQ(Game().Find("Letter_z")->GetComponent<Text>()->text, "Z");

    Restart();
    EXPECT_TRUE(DataFeed::isUpperCase);
    EXPECT_EQ(Game().Find("Letter_a")->GetComponent<Text>()->text, "A");
    OpenPanel();
    EXPECT_TRUE(ToggleOf("UpperCase")->IsOn());
    EXPECT_FALSE(ToggleOf("LowerCase")->IsOn());

    Game().Tap(Game().Find("LowerCase"));
    Game().Tap(Game().Find("CloseSettings"));
    Restart();
    EXPECT_FALSE(DataFeed::isUpperCase);
    EXPECT_EQ(SettingsFileText(), "LETTERCASE=0\nSPOKENHELP=1\n");
}

// The three toggles each show a picture of their own, and the "on" mark of each lies exactly over it, at
// every screen shape.
TEST_F(SettingsTest, EachToggleHasAPictureOfItsOwnWithItsMarkLyingOverIt) {
    AtEveryScreenShape([&](glm::ivec2) {
        Launch();
        OpenPanel();
        std::set<std::string> pictures;
        for (const char* name : {"UpperCase", "LowerCase", "SpokenHelp"}) {
            SCOPED_TRACE(name);
            Toggle* toggle = ToggleOf(name);
            ASSERT_NE(toggle->checkmark, nullptr);
            auto* face = toggle->gameObject->GetComponent<SpriteRenderer>();
            auto* mark = toggle->checkmark->GetComponent<SpriteRenderer>();
            ASSERT_TRUE(face && face->sprite && mark);
            pictures.insert(face->sprite->name);
            glm::vec4 faceRect, markRect;
            ASSERT_TRUE(face->ScreenRect(*Camera::Main(), faceRect));
            ASSERT_TRUE(mark->ScreenRect(*Camera::Main(), markRect));
            for (int i = 0; i < 4; ++i) EXPECT_NEAR(markRect[i], faceRect[i], 1.0f) << "edge " << i;
        }
        EXPECT_EQ(pictures.size(), 3u);
    });
}

// Spoken help starts on, a touch on its toggle switches it off and on, and the choice survives a restart
// beside the letter case.
TEST_F(SettingsTest, SpokenHelpIsOnByDefaultAndItsChoiceSurvivesARestart) {
    Launch();
    EXPECT_TRUE(DataFeed::spokenHelp);
    OpenPanel();
    EXPECT_TRUE(ToggleOf("SpokenHelp")->IsOn());
    Game().Tap(Game().Find("SpokenHelp"));
    EXPECT_FALSE(DataFeed::spokenHelp);
    EXPECT_FALSE(ToggleOf("SpokenHelp")->IsOn());
    Game().Tap(Game().Find("CloseSettings"));
    EXPECT_EQ(SettingsFileText(), "LETTERCASE=0\nSPOKENHELP=0\n");

    Restart();
    EXPECT_FALSE(DataFeed::spokenHelp);
    EXPECT_FALSE(DataFeed::isUpperCase);
    OpenPanel();
    EXPECT_FALSE(ToggleOf("SpokenHelp")->IsOn());
    EXPECT_TRUE(ToggleOf("LowerCase")->IsOn());
    Game().Tap(Game().Find("SpokenHelp"));
    EXPECT_TRUE(DataFeed::spokenHelp);
    Restart();
    EXPECT_TRUE(DataFeed::spokenHelp);
}

// Whatever ends the run while the panel is open, the quit dialog or the window closed, the choice made holds
// at the next start; opening the panel is no choice.
TEST_F(SettingsTest, ChoiceMadeHoldsWhenTheRunEndsWithThePanelOpen) {
    for (const char* ending : {"back key and yes", "window closed"}) {
        SCOPED_TRACE(ending);
        WriteSettingsFile("LETTERCASE=0\n");
        Restart();
        OpenPanel();
        EXPECT_EQ(SettingsFileText(), "LETTERCASE=0\n");
        Game().Tap(Game().Find("UpperCase"));
        if (std::string(ending) == "window closed") {
            GetWorld().Quit();
        } else {
            // The back key closes the panel, then asks whether to quit; a grown-up holds "yes".
            Game().Escape();
            Game().Step();
            Game().Escape();
            Game().Advance(0.6);
            GameObject* yes = Game().Find("Yes");
            ASSERT_NE(yes, nullptr);
            Hold(yes);
            EXPECT_TRUE(GetWorld().QuitRequested());
        }
        Game().Step();
        Restart();
        EXPECT_TRUE(DataFeed::isUpperCase);
        EXPECT_EQ(Game().Find("Letter_a")->GetComponent<Text>()->text, "A");
    }
}

struct StoredCase {
    const char* file;
    bool upper;
};

class StoredPreferenceTest : public SettingsTest, public ::testing::WithParamInterface<StoredCase> {};

// Only a stored 1 means capitals; any other value, a damaged file or none at all means small letters. The
// next save writes a clean file.
TEST_P(StoredPreferenceTest, StartsInTheStoredCaseAndTheNextSaveWritesACleanFile) {
    WriteSettingsFile(GetParam().file);
    Restart();
    EXPECT_EQ(DataFeed::isUpperCase, GetParam().upper);
    OpenPanel();
    EXPECT_EQ(ToggleOf("UpperCase")->IsOn(), GetParam().upper);
    Game().Tap(Game().Find("CloseSettings"));
    EXPECT_EQ(SettingsFileText(),
              GetParam().upper ? "LETTERCASE=1\nSPOKENHELP=1\n" : "LETTERCASE=0\nSPOKENHELP=1\n");
}

INSTANTIATE_TEST_SUITE_P(
    Files, StoredPreferenceTest,
    ::testing::Values(StoredCase{"LETTERCASE=1\n", true}, StoredCase{"LETTERCASE=0\n", false},
                      StoredCase{"LETTERCASE=2\n", false}, StoredCase{"LETTERCASE=-1\n", false},
                      StoredCase{"LETTERCASE=yes\n", false},
                      StoredCase{"\x01\xff\xfe garbage \x7f\nLETTER", false}, StoredCase{"", false}));

}  // namespace
}  // namespace lg
