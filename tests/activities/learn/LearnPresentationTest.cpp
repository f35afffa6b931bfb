/*
 * Checks how the learning screen presents a letter: when the sound and the words are heard, where
 * pictures and captions land, and which words, colours and spellings appear. Tests open the screen
 * by letter index, counted from 0 for "a", and measure time from openedAt. Timed checks allow
 * about one frame, because things happen on frame boundaries. Random choices are checked by
 * opening the screen many times and counting the outcomes against wide bounds.
 */
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LearnTestSupport.h"
#include "platform/Scenes.h"
#include "shell/Fading.h"

namespace lg {
namespace {

using LearnPresentationTest = LearnTest;

// The letter grows and says its sound 0.4 after the screen opens; then each picture says its word as it
// flies out, one second apart, and only then are taps accepted and the next and previous buttons shown.
TEST_F(LearnPresentationTest, SaysTheSoundThenEachWordOneSecondApartThenShowsTheButtons) {
    OpenLearn(0);
    const double start = openedAt;
    // The length of the sound is read from the fixture, not fixed here, because each later moment
    // shifts with it.
    const double phonic = PhonicLength();
    GameObject* next = Controller()->nextButton;
    GameObject* prev = Controller()->prevButton;

    ASSERT_TRUE(Game().AdvanceUntil([&] { return !Controller()->IsAnimating(); }, 8.0));
    const double idleAt = Game().Now();
    // The three words take one second each after the sound, so idle comes a full second after the
    // last word starts, not when that word starts.
    EXPECT_NEAR(idleAt - start, 0.4 + phonic + 3.0, 1.01 * kFrame);

    std::vector<Heard> heard = NarrationSince(start);
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard[0].path, "words/a");
    EXPECT_NEAR(heard[0].time - start, 0.4, 1.01 * kFrame);
    for (int i = 0; i < 3; ++i) {
        // Entry 0 is the letter's sound, so picture i is heard at i + 1: the third picture (i = 2)
        // is entry 3, due at 0.4 + phonic + 2.
        EXPECT_EQ(heard[static_cast<size_t>(i + 1)].path, "words/" + Picture(i)->name);
        EXPECT_NEAR(heard[static_cast<size_t>(i + 1)].time - start, 0.4 + phonic + i, 1.01 * kFrame);
    }
    EXPECT_TRUE(next->ActiveSelf());
    EXPECT_TRUE(prev->ActiveSelf());
}

TEST_F(LearnPresentationTest, ButtonsStayHiddenAndTheLetterGrowsWhileItPresents) {
    OpenLearn(3);
    GameObject* next = Controller()->nextButton;
    GameObject* prev = Controller()->prevButton;
    for (double t : {0.1, 0.5, 1.5, 2.5, 3.4}) {
        // Advances by what is left until t, not by a fixed amount, so frame rounding does not add
        // up: from 0.1 to 0.5 is about 0.4. The last sample, 3.4, comes before idle by the length
        // of the sound.
        Game().Advance(t - (Game().Now() - openedAt));
        ASSERT_TRUE(Controller()->IsAnimating()) << t;
        EXPECT_FALSE(next->ActiveSelf()) << t;
        EXPECT_FALSE(prev->ActiveSelf()) << t;
    }
    Settle();
    EXPECT_TRUE(Near(Letter()->localScale, glm::vec3(0.55f), 1e-4f));
    EXPECT_TRUE(Letter()->ActiveSelf());
    EXPECT_EQ(Letter()->name, "d");
    EXPECT_EQ(Controller()->gameObject->name, "d");
}

// Each picture starts at the letter, tiny, and lands on its own place at the resting size of the first one;
// its caption grows to half size where it stands.
TEST_F(LearnPresentationTest, PicturesFlyOutOfTheLetterToTheirPlacesAndCaptionsGrowToHalf) {
    // Built but not yet started: the pictures still have the scene's places and scale.
    Launch();
    launched = true;
    // Set before the load, since the screen is built for the letter this index names, here "b".
    DataFeed::phonicLetterIndex = 1;
    openedAt = Game().Now();
    GetWorld().Scenes().LoadNow(GetWorld().Scenes().IndexOf("Learn_DB"));
    std::vector<glm::vec3> places, captions;
    for (int i = 0; i < 3; ++i) {
        places.push_back(Picture(i)->Position());
        captions.push_back(Caption(i)->gameObject->Position());
    }
    const glm::vec3 rest = Picture(0)->localScale;
    const glm::vec3 letterAt = Letter()->Position();
    // The first step sets the pictures to zero scale, so places and resting scale have to be read
    // before it. Read afterwards, rest would be zero and the comparisons with it would mean
    // nothing.
    Game().Step();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Picture(i)->localScale, glm::vec3(0.0f)) << i;

    const double phonic = PhonicLength();
    for (int i = 0; i < 3; ++i) {
        // Just after its turn comes, the picture is still at the letter.
        Game().Advance(openedAt + 0.4 + phonic + i + 1.01 * kFrame - Game().Now());
        // The picture has already been moving for about a frame, hence the loose distance.
        EXPECT_TRUE(Near(Picture(i)->Position(), letterAt, 0.6f)) << i;
        EXPECT_LT(Picture(i)->localScale.x, rest.x * 0.5f) << i;
        EXPECT_EQ(Picture(i)->GetComponent<SpriteRenderer>()->sprite->path, "b/" + Picture(i)->name);
    }
    Settle();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Near(Picture(i)->Position(), places[static_cast<size_t>(i)])) << i;
        EXPECT_TRUE(Near(Picture(i)->localScale, rest, 1e-4f)) << i;
        EXPECT_TRUE(Near(Caption(i)->gameObject->Position(), captions[static_cast<size_t>(i)])) << i;
        EXPECT_TRUE(Near(Caption(i)->gameObject->localScale, glm::vec3(0.5f), 1e-4f)) << i;
    }
}

// Which words show and in which order, over many visits.
struct WordsCase {
    int letter;
    // All the words the letter can show. Three words mean that each visit shows them all; with
    // four, one is left out each time.
    std::set<std::string> words;
};

class LearnWordsTest : public LearnTest, public ::testing::WithParamInterface<WordsCase> {};

TEST_P(LearnWordsTest, ShowsThreeOfTheLettersWordsInARandomChoiceAndOrder) {
    const WordsCase& c = GetParam();
    const std::string letter = DataFeed::PHONIC_LETTERS[static_cast<size_t>(c.letter)];
    // Holds each sequence once, with order counting, so its size is the number of different
    // arrangements seen. A word enters leftOut only when a visit lacks it, so the map stays empty
    // if none is ever missing.
    std::set<std::vector<std::string>> orders;
    std::map<std::string, int> leftOut;
    const int visits = 36;
    for (int visit = 0; visit < visits; ++visit) {
        OpenLearn(c.letter);
        ASSERT_TRUE(WaitForIdle());
        std::vector<std::string> shown;
        for (int i = 0; i < 3; ++i) {
            shown.push_back(Picture(i)->name);
            EXPECT_EQ(Picture(i)->GetComponent<SpriteRenderer>()->sprite->path,
                      letter + "/" + Picture(i)->name);
            EXPECT_TRUE(c.words.count(Picture(i)->name)) << Picture(i)->name;
        }
        // The set drops repeats, so a word shown twice would leave fewer than three.
        ASSERT_EQ(std::set<std::string>(shown.begin(), shown.end()).size(), 3u) << "three different words";
        orders.insert(shown);
        for (const std::string& w : c.words)
            if (std::find(shown.begin(), shown.end(), w) == shown.end()) ++leftOut[w];
    }
    if (c.words.size() == 3) {
        // Three words have 3 x 2 x 1 = 6 orders, which gives each about six of the 36 visits.
        EXPECT_EQ(orders.size(), 6u) << "every order of the three words comes up";
        EXPECT_TRUE(leftOut.empty());
    } else {
        // Each of the four words is the one left out about a quarter of the time.
        for (const std::string& w : c.words) {
            // With equal chances each word is missing from 36 / 4 = 9 visits; the bounds leave
            // room for luck on both sides. A word that was never left out reads as 0 here and
            // fails.
            EXPECT_GE(leftOut[w], 3) << w;
            EXPECT_LE(leftOut[w], 17) << w;
        }
        // Four choices of three words in six orders make 24 arrangements, of which 36 visits need
        // not meet all.
        EXPECT_GE(orders.size(), 15u) << "choices and orders vary from visit to visit";
    }
}

INSTANTIATE_TEST_SUITE_P(Letters, LearnWordsTest,
                         ::testing::Values(WordsCase{0, {"anchor", "ant", "apple"}},
                                           WordsCase{1, {"bag", "ball", "balloon", "banana"}},
                                           WordsCase{23, {"box", "x-ray", "x-ray fish"}}),
                         [](const auto& info) { return DataFeed::PHONIC_LETTERS[info.param.letter]; });

TEST_F(LearnPresentationTest, LetterIsRedOrangeOrPinkWithEqualChanceAndNeverWhite) {
    std::map<int, int> counts;
    const int visits = 90;
    for (int visit = 0; visit < visits; ++visit) {
        // Goes round the alphabet, so the counts do not rest on a single letter.
        OpenLearn(visit % 26);
        glm::vec4 color = LetterText()->color;
        int found = -1;
        // White, at index 3, is searched for too, so that a white letter is told apart from a
        // colour that is not in the table, which leaves found at -1.
        for (int k = 0; k < 4; ++k)
            if (color == DataFeed::colors[static_cast<size_t>(k)]) found = k;
        ASSERT_GE(found, 0) << "one of the letter colours";
        ASSERT_NE(found, 3) << "never white";
        ++counts[found];
    }
    for (int k = 0; k < 3; ++k) {
        // An equal share is 90 / 3 = 30, and 12 either way is allowed.
        EXPECT_GE(counts[k], 18) << k;
        EXPECT_LE(counts[k], 42) << k;
    }
}

struct LetterCase {
    int letter;
    bool upperCase;
    std::string text;
};

class LearnLetterTextTest : public LearnTest, public ::testing::WithParamInterface<LetterCase> {};

TEST_P(LearnLetterTextTest, LetterReadsCapitalThenSmallWhateverTheCase) {
    OpenLearn(GetParam().letter, GetParam().upperCase);
    // Checked as soon as the screen opens and again at rest, so the presentation must not change
    // the text.
    EXPECT_EQ(LetterText()->text, GetParam().text);
    Settle();
    EXPECT_EQ(LetterText()->text, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Letters, LearnLetterTextTest,
                         ::testing::Values(LetterCase{0, false, "Aa"}, LetterCase{0, true, "Aa"},
                                           LetterCase{16, false, "Qq"}, LetterCase{23, true, "Xx"},
                                           LetterCase{25, false, "Zz"}));

// Captions: the letter in red, in the chosen case, and "box" keeps "bo" with its x in red and small.
struct CaptionCase {
    int letter;
    bool upperCase;
    std::string word;
    std::string caption;
};

class LearnCaptionTest : public LearnTest, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(LearnCaptionTest, CaptionColoursTheLetterRed) {
    const CaptionCase& c = GetParam();
    // The word is one of three or four: visit until it shows.
    int shown = -1;
    // Stops at the first visit that shows the word, leaving that screen open for the caption check
    // below. A word of a four-word letter is missing about one visit in four, so twenty misses in
    // a row are next to impossible.
    for (int visit = 0; visit < 20 && shown < 0; ++visit) {
        OpenLearn(c.letter, c.upperCase);
        ASSERT_TRUE(WaitForIdle());
        shown = PictureOf(c.word);
    }
    ASSERT_GE(shown, 0) << c.word << " never showed";
    EXPECT_EQ(Caption(shown)->text, c.caption);
}

INSTANTIATE_TEST_SUITE_P(
    Words, LearnCaptionTest,
    ::testing::Values(CaptionCase{0, true, "apple", "<color='red'>A</color>pple"},
                      CaptionCase{0, false, "apple", "<color='red'>a</color>pple"},
                      CaptionCase{23, true, "box", "Bo<color='red'>x</color>"},
                      CaptionCase{23, false, "box", "bo<color='red'>x</color>"},
                      CaptionCase{23, true, "x-ray", "<color='red'>X</color>-ray"},
                      CaptionCase{23, false, "x-ray fish", "<color='red'>x</color>-ray fish"},
                      CaptionCase{1, true, "balloon", "<color='red'>B</color>alloon"}),
    [](const auto& info) {
        std::string name = info.param.word + (info.param.upperCase ? "Capitals" : "Small");
        // Test names may not hold spaces or hyphens, so "x-ray fish" in small letters becomes
        // "xrayfishSmall". The suffix keeps the two "apple" cases apart, as names must be unique.
        name.erase(std::remove_if(name.begin(), name.end(), [](char ch) { return !std::isalnum(ch); }),
                   name.end());
        return name;
    });

TEST_F(LearnPresentationTest, EntryFadeRunsWhenEnteredFromElsewhereAndNotOnAReload) {
    // The flag tells the two ways in apart and has to be set before the screen opens, because the
    // fade's state is read right after.
    DataFeed::enableFading = true;
    OpenLearn(4);
    EXPECT_TRUE(Game().Find("Fade")->GetComponent<Fading>()->Enabled());
    DataFeed::enableFading = false;
    OpenLearn(5);
    EXPECT_FALSE(Game().Find("Fade")->GetComponent<Fading>()->Enabled());
}

}  // namespace
}  // namespace lg
