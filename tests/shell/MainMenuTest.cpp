/*
 * Plays the main menu through a simulated run and checks what a player would see and hear:
 * start-up, boards, corner buttons, quit dialog, decorative letters and title. A test starts with
 * a launch or by opening a scene by name, then moves the game clock forward and sends taps or keys
 * before reading the state of scene objects. The fixture adds a record of opened scenes, and the
 * board tests build on it with one parameter set per board. Objects are looked up by name, so
 * renaming one in the menu breaks the tests that use it.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/DataFeed.h"
#include "platform/AudioSource.h"
#include "platform/Graphic.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scenes.h"
#include "platform/Text.h"
#include "scenes/SceneKit.h"
#include "shell/AudioObjectScript.h"
#include "shell/IdleAnimation.h"
#include "shell/MenuButtons.h"
#include "shell/PressFeedback.h"
#include "support/GameTest.h"

namespace lg {
namespace {

class MainMenuTest : public GameTest {
  protected:
    // Every scene that opened since the call, in order.
    std::vector<std::string>& RecordScenes() {
        // Register before opening the first scene, or that scene is missing from the list. Each
        // call adds a further listener on the same vector, so a second call in one test would
        // record later scenes twice.
        GetWorld().AddListener([this](const std::string& kind, const std::string& text) {
            if (kind == "scene") scenes.push_back(text);
        });
        // Returned by reference so that the caller sees scenes which open later; a copy taken here
        // would stay as it is now.
        return scenes;
    }
    std::string Active() { return GetWorld().Scenes().ActiveName(); }
    std::vector<std::string> scenes;
};

TEST_F(MainMenuTest, LaunchBuildsTheTableAndKeepsVoiceMusicAndButtonSoundForTheRun) {
    Launch();
    EXPECT_EQ(Active(), "MainMenu");
    EXPECT_TRUE(DataFeed::isFromInitialScene);
    EXPECT_EQ(DataFeed::data_table.RowCount(), 90);

    GameObject* voiceObject = Game().Find("AudioObject");
    ASSERT_NE(voiceObject, nullptr);
    EXPECT_TRUE(voiceObject->KeptAcrossLoads());
    auto* voice = voiceObject->GetComponent<AudioObjectScript>();
    // The sizes are asserted rather than expected, because front() and back() below are undefined
    // on an empty vector.
    ASSERT_EQ(voice->appreciate.size(), 22u);
    ASSERT_EQ(voice->encourage.size(), 4u);
    EXPECT_EQ(voice->appreciate.front()->path, "praise/praise_01");
    EXPECT_EQ(voice->appreciate.back()->path, "praise/praise_22");
    EXPECT_EQ(voice->encourage.back()->path, "encourage/encourage_04");
    EXPECT_GT(voice->appreciate.back()->length, 0.0);

    GameObject* music = Game().Find("BackgroungMusic");
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->KeptAcrossLoads());
    auto* tune = music->GetComponent<AudioSource>();
    EXPECT_TRUE(tune->IsPlaying());
    EXPECT_TRUE(tune->loop);
    EXPECT_EQ(tune->clip->path, "music/garden");
    ASSERT_NE(Game().Find("UiSound"), nullptr);
    EXPECT_TRUE(Game().Find("UiSound")->KeptAcrossLoads());
}

// A run that opens the menu directly has no phonics table: the menu sends it through start-up first.
TEST_F(MainMenuTest, MenuOpenedWithoutStartUpGoesThroughStartUpFirst) {
    auto& opened = RecordScenes();
    Game().Open("MainMenu");
    // Two seconds is the limit, not a fixed wait: the clock stops advancing once the third scene
    // has opened.
    ASSERT_TRUE(Game().AdvanceUntil([&] { return opened.size() >= 3; }, 2.0));
    EXPECT_EQ(opened, (std::vector<std::string>{"MainMenu", "InitializingScene", "MainMenu"}));
    EXPECT_EQ(DataFeed::data_table.RowCount(), 90);
    ASSERT_NE(Game().Find("AudioObject"), nullptr);
    // Two further seconds without a fourth scene show that the second menu finds its table and
    // does not go round through start-up again.
    Game().Advance(2.0);
    EXPECT_EQ(opened.size(), 3u);
}

struct BoardCase {
    // Serves both as the name of the object to look up and as the suffix of the test's name.
    const char* board;
    std::vector<std::string> scenes;  // any of these may open
};

// The parameter comes through WithParamInterface because the fixture already derives from the
// GoogleTest base class; TestWithParam would bring that base in a second time.
class MenuBoardTest : public MainMenuTest, public ::testing::WithParamInterface<BoardCase> {};

// Each board opens its activity with a click that is heard to the end, and the activity's home button comes
// back to the menu.
TEST_P(MenuBoardTest, BoardOpensItsActivityAndHomeComesBack) {
    Launch();
    Game().Advance(1.0);
    // Taken before the tap, so that sounds begun earlier are left out and the first entry played
    // has to be the click.
    double tapped = Game().Now();
    // Every board has a child of this name, so the search starts from the board and not from the
    // whole scene.
    GameObject* face = Game().Find(std::string(GetParam().board))->FindChild("Face");
    Game().Tap(face);
    const auto& allowed = GetParam().scenes;
    EXPECT_NE(std::find(allowed.begin(), allowed.end(), Active()), allowed.end()) << Active();
    auto played = Game().PlayedSince(tapped);
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.front(), "click");
    // By now the activity's scene has replaced the menu; the click can still sound because its
    // source sits on an object kept across loads.
    EXPECT_TRUE(Game().Find("UiSound")->GetComponent<AudioSource>()->IsPlaying());

    Game().Advance(2.0);
    GameObject* home = Game().Find("Home");
    ASSERT_NE(home, nullptr);
    Game().Tap(home);
    EXPECT_EQ(Active(), "MainMenu");
}

// Test names end in the board's name, as in BoardShelf. GoogleTest requires these suffixes to be
// unique and made of letters, digits or underscores, so a board can be listed only once.
INSTANTIATE_TEST_SUITE_P(Boards, MenuBoardTest,
                         ::testing::Values(BoardCase{"BoardLearn", {"Learn_DB"}},
                                           BoardCase{"BoardGuess", {"Guess_DB"}},
                                           BoardCase{"BoardMatchStraight", {"MatchingStraightLine"}},
                                           BoardCase{"BoardMatchFree", {"MatchingFreeLine"}},
                                           BoardCase{"BoardShelf", {"ShelfSorting_1", "ShelfSorting_2"}},
                                           BoardCase{"BoardVoiceSort", {"VoiceSort"}},
                                           BoardCase{"BoardLetterDrop", {"LetterDrop"}}),
                         [](const auto& info) { return std::string(info.param.board); });

// A finger on a board shows at once: the board dips smaller and darker while held, before anything opens.
TEST_F(MainMenuTest, TouchedBoardVisiblyPressesBeforeItsActivityOpens) {
    Launch();
    Game().Advance(3.0);
    GameObject* face = nullptr;
    for (GameObject* o : GetWorld().Traverse(true))
        if (o->name == "Face" && o->Parent() && o->Parent()->name == "BoardGuess") face = o;
    ASSERT_NE(face, nullptr);
    auto* picture = face->GetComponent<Graphic>();
    // Scale and colour are copied before the touch, since the press changes both in place. The
    // limits below are ratios of these: a resting scale of 1.0 must fall under 0.92.
    const glm::vec3 rest = face->localScale;
    const glm::vec4 restColor = picture->color;
    glm::vec2 at = Game().ScreenOf(face);
    // The finger goes down and is not lifted, which keeps the menu open while the pressed look is
    // checked.
    Game().Down(at);
    Game().Advance(0.1);
    EXPECT_TRUE(face->GetComponent<PressFeedback>()->Pressed());
    EXPECT_LT(face->localScale.x, rest.x * 0.92f);
    EXPECT_LT(picture->color.r, restColor.r * 0.9f);
    EXPECT_EQ(Active(), "MainMenu");
}

TEST_F(MainMenuTest, CornerButtonsShowAMomentAfterTheBoards) {
    Launch();
    double opened = Game().Now();
    for (const char* name : {"QuitCorner", "SettingsCorner", "StoreCorner"})
        EXPECT_FALSE(Game().FindAny(name)->ActiveSelf()) << name;
    // This wait ends 1.45 seconds after opening and the next one at 1.55, so the buttons must
    // switch on between the two.
    Game().Advance(opened + 1.45 - Game().Now());
    EXPECT_FALSE(Game().FindAny("QuitCorner")->ActiveSelf());
    Game().Advance(0.1);
    for (const char* name : {"QuitCorner", "SettingsCorner", "StoreCorner"})
        EXPECT_TRUE(Game().FindAny(name)->ActiveSelf()) << name;
}

// The delayed list switches its objects on in order and stops, with one log line, at a missing entry; an
// empty list is no fault.
TEST_F(MainMenuTest, DelayedButtonsStopAtAMissingEntry) {
    Launch();
    GetWorld().Scenes().Add("Delayed", [](World& world) {
        AddCamera(world);
        auto* buttons = world.Create("Buttons")->AddComponent<MenuButtons>();
        for (const char* name : {"b0", "b1", "", "b3"}) {
            // A name without characters puts a null entry in the list; the real object after it
            // shows whether the list stops there or merely skips the gap.
            GameObject* object = *name ? world.Create(name) : nullptr;
            if (object) object->SetActive(false);
            buttons->buttonObjects.push_back(object);
        }
        world.Create("Empty")->AddComponent<MenuButtons>();
    });
    Game().Open("Delayed");
    // Cleared after the scene has opened, because the whole log is compared at the end and must
    // hold only what the delayed lists write.
    Log::Clear();
    Game().Advance(1.6);
    EXPECT_TRUE(Game().FindAny("b0")->ActiveSelf());
    EXPECT_TRUE(Game().FindAny("b1")->ActiveSelf());
    EXPECT_FALSE(Game().FindAny("b3")->ActiveSelf());
    EXPECT_EQ(Log::Lines(), std::vector<std::string>{"No buttons configured with delayed enabling"});
}

TEST_F(MainMenuTest, BackKeyOpensTheQuitDialogAndClosesIt) {
    Launch();
    GameObject* dialog = Game().FindAny("QuitCanvas");
    Game().Escape();
    Game().Step();
    EXPECT_TRUE(dialog->ActiveSelf());
    EXPECT_EQ(Active(), "MainMenu");
    Game().Tap(Game().Find("No"));
    EXPECT_FALSE(dialog->ActiveSelf());
    // One press opens the dialog and the next closes it again, without asking the game to quit.
    Game().Escape();
    Game().Step();
    Game().Escape();
    Game().Step();
    EXPECT_FALSE(dialog->ActiveSelf());
    EXPECT_FALSE(GetWorld().QuitRequested());
    Game().Escape();
    Game().Step();
    Game().Tap(Game().Find("Yes"));
    // A plain tap on "Yes" must not quit, even 2.5 seconds later; only holding the button does.
    Game().Advance(2.5);
    EXPECT_FALSE(GetWorld().QuitRequested());
    Hold(Game().Find("Yes"));
    EXPECT_TRUE(GetWorld().QuitRequested());
}

// The decorative letters share one colour, which may be any of the four, white included, and show the
// chosen case.
TEST_F(MainMenuTest, DecorativeLettersShareOneColourInTheChosenCase) {
    Launch();
    std::set<int> colours;
    // Forty loads make it very likely that each colour turns up: with an even draw from four, the
    // chance of missing one is about 4 in 100,000.
    for (int load = 0; load < 40; ++load) {
        // Set before the menu opens so that its letters are built in this case: small on load 0,
        // capital on load 1, and so on in turn.
        DataFeed::isUpperCase = load % 2 == 1;
        Game().Open("MainMenu");
        std::vector<Text*> letters;
        for (const char* name : {"Letter_a", "Letter_b", "Letter_y", "Letter_z"})
            letters.push_back(Game().Find(name)->GetComponent<Text>());
        auto at = std::find(DataFeed::colors.begin(), DataFeed::colors.end(), letters[0]->color);
        ASSERT_NE(at, DataFeed::colors.end());
        colours.insert(static_cast<int>(at - DataFeed::colors.begin()));
        for (Text* letter : letters) {
            EXPECT_EQ(letter->color, letters[0]->color);
            EXPECT_EQ(letter->text.size(), 1u);
            // isupper returns some non-zero number for a capital, hence the comparison with 0
            // before matching a bool; the cast matters because a negative char would be undefined
            // there.
            EXPECT_EQ(std::isupper(static_cast<unsigned char>(letter->text[0])) != 0, DataFeed::isUpperCase);
        }
    }
    EXPECT_EQ(colours, (std::set<int>{0, 1, 2, 3}));
}

// The title is invisible as the menu opens, fully there a second later, and starts to bob ten seconds in,
// keeping its size (a picture whose size changes is painted afresh in every frame).
TEST_F(MainMenuTest, TitleFadesInOverASecondAndStartsItsAnimationTenSecondsLater) {
    Launch();
    // Counts the opening from one frame earlier, at 60 frames a second. The first wait below is
    // therefore 0.5 - 1/60, about 0.483 seconds.
    double opened = Game().Now() - 1.0 / 60.0;
    GameObject* title = Game().Find("Title");
    auto* picture = title->GetComponentInChildren<Graphic>();
    auto* animation = title->GetComponent<IdleAnimation>();
    EXPECT_LT(picture->color.a, 0.05f);
    Game().Advance(opened + 0.5 - Game().Now());
    // At one full fade per second a frame adds about 0.017, so the tolerance of 0.04 allows for
    // roughly two frames.
    EXPECT_NEAR(picture->color.a, 0.5f, 0.04f);
    Game().Advance(0.6);
    EXPECT_NEAR(picture->color.a, 1.0f, 1e-3f);
    // Read at 1.1 seconds, after the fade and before the animation, as the resting state for the
    // checks below.
    glm::vec3 rest = title->localPosition, size = title->localScale;
    Game().Advance(opened + 9.9 - Game().Now());
    EXPECT_FALSE(animation->Enabled());
    EXPECT_EQ(title->localPosition, rest);
    // Moves from 9.9 to 10.7 seconds after opening, so the animation must be switched on within
    // that span and have moved the title already.
    Game().Advance(0.8);
    EXPECT_TRUE(animation->Enabled());
    EXPECT_NE(title->localPosition, rest);
    Game().Advance(0.5);
    EXPECT_EQ(title->localScale, size);
}

}  // namespace
}  // namespace lg
