/*
 * These tests drive a small scene holding a camera and the letter chooser, tapping named objects
 * and checking layout, letter index, sounds, narration volume and scene reloads. Closing the
 * chooser, or choosing a letter, is seen as the scene opening again. A test that counts reloads
 * therefore starts recording after the first opening. Objects are looked up afresh after a reload,
 * because the scene has been built anew by then.
 */
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "data/DataFeed.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/Scenes.h"
#include "platform/SpriteRenderer.h"
#include "scenes/SceneKit.h"
#include "shell/MenuButtons.h"
#include "support/GameTest.h"

namespace lg {
namespace {

// A Learn-like screen holding the letter chooser, opened after start-up.
class LetterChooserTest : public GameTest {
  protected:
    void OpenChooserScreen() {
        GetWorld().Scenes().Add("ChooserScreen", [](World& world) {
            AddCamera(world);
            AddLetterChooser(world);
        });
        OpenFromMenu("ChooserScreen");
    }
    // The letters screen starts switched off and is asked for in both states, hence FindAny.
    GameObject* LettersScreen() { return Game().FindAny("lettersScreen"); }
    // The narration plays from the main camera's object. Looking it up on each call means that
    // after a reload the new camera's source is read, not a stale pointer.
    AudioSource* Narration() { return Camera::Main()->gameObject->GetComponent<AudioSource>(); }
    // Stays at 0 until CountLoads has been called, whatever has opened before.
    int Loads() {
        return static_cast<int>(std::count(scenesOpened.begin(), scenesOpened.end(), "ChooserScreen"));
    }
    // Call this after OpenChooserScreen, or the first opening is counted as a reload too.
    void CountLoads() {
        GetWorld().AddListener([this](const std::string& kind, const std::string& text) {
            if (kind == "scene") scenesOpened.push_back(text);
        });
    }
    std::vector<std::string> scenesOpened;
};

// The 26 tiles sit on a board drawn under them, not straight over the dimmed screen, at every screen shape.
TEST_F(LetterChooserTest, TilesSitOnABoardThatHoldsThemAll) {
    for (glm::ivec2 shape : {glm::ivec2(1280, 720), glm::ivec2(1024, 768), glm::ivec2(800, 480)}) {
        SCOPED_TRACE(std::to_string(shape.x) + "x" + std::to_string(shape.y));
        // The resize comes before the opening, so the chooser is built for the shape under test.
        Game().Recorder()->Resize(shape);
        OpenChooserScreen();
        Game().Tap(Game().Find("ShowAllLetters"));
        Game().Step();
        GameObject* board = Game().Find("LettersBoard");
        ASSERT_NE(board, nullptr);
        auto* boardPicture = board->GetComponent<SpriteRenderer>();
        glm::vec4 outer;
        // The rectangle is x, y, width and height, so the right edge is x + z: x = 100 and z = 300
        // end at 400.
        ASSERT_TRUE(boardPicture->ScreenRect(*Camera::Main(), outer));
        EXPECT_GE(outer.x, 0.0f);
        EXPECT_LE(outer.x + outer.z, float(shape.x));
        for (int i = 1; i <= 26; ++i) {
            auto* tile = Game().Find(std::to_string(i))->GetComponent<SpriteRenderer>();
            glm::vec4 r;
            ASSERT_TRUE(tile->ScreenRect(*Camera::Main(), r));
            // The comparisons are inclusive, so a tile may touch the board's edge but not cross
            // it.
            EXPECT_TRUE(r.x >= outer.x && r.y >= outer.y && r.x + r.z <= outer.x + outer.z &&
                        r.y + r.w <= outer.y + outer.w)
                << "tile " << i;
            // Strictly greater: a tile with the same order as the board fails.
            EXPECT_GT(tile->order, boardPicture->order);
        }
    }
}

// The close button lies wholly on the board and on the screen, and covers no letter tile and none of the
// buttons in the screen's corners, at every screen shape.
TEST_F(LetterChooserTest, CloseButtonSitsOnTheBoardClearOfEverythingElse) {
    // Reports a missing object with EXPECT and returns an all-zero rectangle, since ASSERT macros
    // cannot be used in a function that returns a value. The name is streamed so that a failure
    // tells which object it was.
    auto rectOf = [this](const char* name) {
        glm::vec4 r(0.0f);
        GameObject* object = Game().Find(name);
        EXPECT_NE(object, nullptr) << name;
        if (object) {
            EXPECT_TRUE(object->GetComponent<SpriteRenderer>()->ScreenRect(*Camera::Main(), r)) << name;
        }
        return r;
    };
    auto inside = [](const glm::vec4& r, const glm::vec4& outer) {
        return r.x >= outer.x && r.y >= outer.y && r.x + r.z <= outer.x + outer.z &&
               r.y + r.w <= outer.y + outer.w;
    };
    // Strict comparisons let rectangles share an edge: if a spans x from 0 to 10 and b starts at
    // 10, then 10 < 10 is false and they do not overlap.
    auto overlaps = [](const glm::vec4& a, const glm::vec4& b) {
        return a.x < b.x + b.z && b.x < a.x + a.z && a.y < b.y + b.w && b.y < a.y + a.w;
    };
    AtEveryScreenShape([&](glm::ivec2 shape) {
        OpenChooserScreen();
        Game().Tap(Game().Find("ShowAllLetters"));
        Game().Step();
        glm::vec4 close = rectOf("CloseLetters");
        EXPECT_TRUE(inside(close, rectOf("LettersBoard")));
        EXPECT_TRUE(inside(close, glm::vec4(0.0f, 0.0f, float(shape.x), float(shape.y))));
        // The opening button has to remain findable while the letters are shown, because rectOf
        // fails on a missing object.
        EXPECT_FALSE(overlaps(close, rectOf("ShowAllLetters")));
        for (int i = 1; i <= 26; ++i)
            EXPECT_FALSE(overlaps(close, rectOf(std::to_string(i).c_str()))) << "tile " << i;
    });
}

// The narration is silenced through its volume, which is what is read here. The list of sounds is
// compared whole, so the tap may play one click and nothing else.
TEST_F(LetterChooserTest, ChooserShowsTheLettersAndSilencesTheNarration) {
    OpenChooserScreen();
    ASSERT_FALSE(LettersScreen()->ActiveSelf());
    double tapped = Game().Now();
    Game().Tap(Game().Find("ShowAllLetters"));
    EXPECT_TRUE(LettersScreen()->ActiveSelf());
    EXPECT_EQ(Narration()->Volume(), 0.0f);
    EXPECT_EQ(Game().PlayedSince(tapped), std::vector<std::string>{"click"});
}

// The 26 buttons stand in letter order and show their letter in the case chosen in the settings.
TEST_F(LetterChooserTest, LetterButtonsShowTheirLetterInTheCurrentCase) {
    Launch();
    for (bool upper : {false, true}) {
        // The case is set before the scene opens, because the builder lambda captures nothing and
        // can learn it only from this shared flag.
        DataFeed::isUpperCase = upper;
        GetWorld().Scenes().Add(upper ? "Upper" : "Lower", [](World& world) {
            AddCamera(world);
            AddLetterChooser(world);
        });
        Game().Open(upper ? "Upper" : "Lower");
        for (int n = 1; n <= 26; ++n) {
            // The chooser has not been opened here, so its buttons are looked up with FindAny.
            GameObject* button = Game().FindAny(std::to_string(n));
            ASSERT_NE(button, nullptr) << n;
            // Buttons count from 1 and the table from 0, so button 3 reads entry 2.
            const std::string& letter = DataFeed::PHONIC_LETTERS[static_cast<size_t>(n - 1)];
            auto* face = button->FindChild(letter)->GetComponent<SpriteRenderer>();
            // An entry "c" would have to show "alphabets/c" in upper case and "lower/c" in lower
            // case.
            EXPECT_EQ(face->sprite->path, (upper ? "alphabets/" : "lower/") + letter);
        }
    }
}

// The index is one less than the number in the button's name, and the sound is the path of the
// clip expected to play.
struct LetterCase {
    std::string button;
    int index;
    std::string sound;
};

class LetterButtonTest : public LetterChooserTest, public ::testing::WithParamInterface<LetterCase> {};

// Touching a letter says its sound, and the screen comes back on that letter, chooser closed and narration
// loud again.
TEST_P(LetterButtonTest, TouchingALetterSaysItAndReloadsOnIt) {
    OpenChooserScreen();
    CountLoads();
    Game().Tap(Game().Find("ShowAllLetters"));
    double tapped = Game().Now();
    Game().Tap(Game().Find(GetParam().button));
    EXPECT_EQ(DataFeed::phonicLetterIndex, GetParam().index);
    EXPECT_EQ(Loads(), 1);
    // This finds the screen built by the reload, which starts closed again.
    EXPECT_FALSE(LettersScreen()->ActiveSelf());
    EXPECT_EQ(Narration()->Volume(), 1.0f);
    // The letter's sound is searched for anywhere in the list, so a click played beside it does no
    // harm.
    auto played = Game().PlayedSince(tapped);
    EXPECT_NE(std::find(played.begin(), played.end(), GetParam().sound), played.end());
}

// First, middle and last letter: button 13 must give index 12 and play "words/m".
INSTANTIATE_TEST_SUITE_P(Letters, LetterButtonTest,
                         ::testing::Values(LetterCase{"1", 0, "words/a"}, LetterCase{"13", 12, "words/m"},
                                           LetterCase{"26", 25, "words/z"}));

// Names other than the numbers 1 to 26 change nothing and are logged; a leading zero still reads as a number.
TEST_F(LetterChooserTest, NamesThatAreNotLetterNumbersAreLoggedAndIgnored) {
    OpenChooserScreen();
    CountLoads();
    auto* chooser = Game().Find("LetterChooser")->GetComponent<MenuButtons>();
    // 0 and 27 lie just outside the range. "1a", "+3" and " 5" are names that a lenient parser
    // such as strtol would read as 1, 3 and 5.
    for (const char* name : {"0", "27", "x", "1a", "", "-1", "+3", " 5", "100"}) {
        // None of these names would give 7 if it were read as a number less one, so a wrongly
        // accepted name shows up as a changed index.
        DataFeed::phonicLetterIndex = 7;
        Log::Clear();
        GameObject* stray = GetWorld().Create(name);
        chooser->SetPhonicLetterIndex(stray);
        // The extra frame gives a load that was only requested the chance to show up in the count.
        Game().Step();
        EXPECT_EQ(DataFeed::phonicLetterIndex, 7) << '"' << name << '"';
        EXPECT_EQ(Loads(), 0) << '"' << name << '"';
        EXPECT_EQ(Log::Lines().size(), 1u) << '"' << name << '"';
    }
    // "05" reads as 5, which is index 4.
    chooser->SetPhonicLetterIndex(GetWorld().Create("05"));
    EXPECT_EQ(DataFeed::phonicLetterIndex, 4);
}

// Closing reloads the scene, and the new build is what brings back the hidden screen and the full
// volume. The letter index lives in DataFeed, outside the scene, so it must survive the reload.
TEST_F(LetterChooserTest, CloseButtonPutsTheScreenBackAsItWasBuilt) {
    OpenChooserScreen();
    CountLoads();
    DataFeed::phonicLetterIndex = 3;
    Game().Tap(Game().Find("ShowAllLetters"));
    Game().Tap(Game().Find("CloseLetters"));
    EXPECT_EQ(Loads(), 1);
    EXPECT_EQ(DataFeed::phonicLetterIndex, 3);
    EXPECT_FALSE(LettersScreen()->ActiveSelf());
    EXPECT_EQ(Narration()->Volume(), 1.0f);
}

}  // namespace
}  // namespace lg
