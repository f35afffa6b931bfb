#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Log.h"
#include "platform/Scenes.h"
#include "platform/SpriteRenderer.h"
#include "scenes/SceneKit.h"
#include "shell/InGameOptions.h"
#include "support/GameTest.h"

namespace lg {
namespace {

// An activity screen that holds nothing but its options bar, opened after start-up as the menu would.
class InGameOptionsTest : public GameTest {
  protected:
    void OpenBarScreen() {
        GetWorld().Scenes().Add("BarScreen", [](World& world) {
            AddCamera(world);
            AddOptionsBar(world);
        });
        OpenFromMenu("BarScreen");
    }

    GameObject* Button(const std::string& name) { return Game().Find(name); }
    AudioSource* Music() { return Game().Find("BackgroungMusic")->GetComponent<AudioSource>(); }
    std::string MusicFace() { return Button("Music")->GetComponent<SpriteRenderer>()->SpriteName(); }
    int CountPlays(const std::string& path) {
        const auto& plays = Game().Plays();
        return static_cast<int>(
            std::count_if(plays.begin(), plays.end(), [&](const PlayRecord& p) { return p.path == path; }));
    }
};

TEST_F(InGameOptionsTest, ToggleVolumeTwiceResumesTheMusicWhereItWasPaused) {
    OpenBarScreen();
    ASSERT_TRUE(Music()->IsPlaying());
    EXPECT_EQ(MusicFace(), "btn_music_on");

    Game().Tap(Button("Music"));
    EXPECT_FALSE(Music()->IsPlaying());
    EXPECT_EQ(MusicFace(), "btn_music_off");
    double pausedAt = Music()->TimeIntoClip();

    Game().Advance(2.0);
    EXPECT_DOUBLE_EQ(Music()->TimeIntoClip(), pausedAt);
    Game().Tap(Button("Music"));
    EXPECT_TRUE(Music()->IsPlaying());
    EXPECT_EQ(MusicFace(), "btn_music_on");
    EXPECT_NEAR(Music()->TimeIntoClip(), pausedAt, 0.1);
    // Resuming goes on with the clip that was playing; it never starts the tune again.
    EXPECT_EQ(CountPlays("music/garden"), 1);
}

// The tune belongs to no screen: it plays on through every load, and a pause chosen on one screen holds on
// the next, whose bar shows the silent face from its first frame.
TEST_F(InGameOptionsTest, MusicAndItsPauseLastAcrossScreens) {
    OpenBarScreen();
    Game().Advance(1.0);
    double before = Music()->TimeIntoClip();
    Game().Tap(Button("Home"));
    ASSERT_EQ(GetWorld().Scenes().ActiveName(), "MainMenu");
    EXPECT_GT(Music()->TimeIntoClip(), before);

    Game().Open("BarScreen");
    Game().Tap(Button("Music"));
    ASSERT_FALSE(Music()->IsPlaying());
    Game().Open("BarScreen");
    EXPECT_FALSE(Music()->IsPlaying());
    EXPECT_EQ(MusicFace(), "btn_music_off");
    EXPECT_EQ(CountPlays("music/garden"), 1);
}

TEST_F(InGameOptionsTest, PressSqueezesTheButtonAndSpringsItBackWithOneSound) {
    OpenBarScreen();
    GameObject* music = Button("Music");
    Game().ClearPlays();
    double pressed = Game().Now();
    Game().Tap(music);
    // Squeezing for 0.4 s (of a 0.5 s ease-in-out), then springing back to full size.
    Game().Advance(pressed + 0.38 - Game().Now());
    EXPECT_LT(music->localScale.x, 0.85f);
    EXPECT_GT(music->localScale.x, 0.75f - 1e-4f);
    Game().Advance(1.2);
    EXPECT_NEAR(music->localScale.x, 1.0f, 1e-3f);

    auto played = Game().PlayedSince(pressed);
    EXPECT_EQ(std::count(played.begin(), played.end(), "sfx/press"), 1);
}

TEST_F(InGameOptionsTest, HomeOpensTheMainMenu) {
    OpenBarScreen();
    Game().Tap(Button("Home"));
    EXPECT_EQ(GetWorld().Scenes().ActiveName(), "MainMenu");
}

TEST_F(InGameOptionsTest, QuitDialogAsksBeforeEnding) {
    OpenBarScreen();
    GameObject* dialog = Game().FindAny("QuitCanvas");
    ASSERT_FALSE(dialog->ActiveSelf());

    Log::Clear();
    Game().Tap(Button("Quit"));
    EXPECT_TRUE(dialog->ActiveSelf());
    EXPECT_NE(std::find(Log::Lines().begin(), Log::Lines().end(), "success"), Log::Lines().end());
    // While it shows, the veil takes the touches meant for the screen below.
    Game().Tap(Game().ScreenOf(Button("Home")));
    EXPECT_EQ(GetWorld().Scenes().ActiveName(), "BarScreen");

    Game().Tap(Button("No"));
    EXPECT_FALSE(dialog->ActiveSelf());
    EXPECT_FALSE(GetWorld().QuitRequested());

    Game().Tap(Button("Quit"));
    // "Yes" is a grown-up's: a tap leaves the game running, a press held 2 s ends it.
    Game().Tap(Button("Yes"));
    Game().Advance(2.5);
    EXPECT_FALSE(GetWorld().QuitRequested());
    Hold(Button("Yes"));
    EXPECT_TRUE(GetWorld().QuitRequested());
}

TEST_F(InGameOptionsTest, BackKeyClosesTheQuitDialogFirstThenGoesHome) {
    OpenBarScreen();
    Game().Tap(Button("Quit"));
    Game().Escape();
    Game().Step();
    EXPECT_FALSE(Game().FindAny("QuitCanvas")->ActiveSelf());
    EXPECT_EQ(GetWorld().Scenes().ActiveName(), "BarScreen");

    Game().Escape();
    Game().Step();
    EXPECT_EQ(GetWorld().Scenes().ActiveName(), "MainMenu");
}

}  // namespace
}  // namespace lg
