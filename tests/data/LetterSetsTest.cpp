/*
 * Checks how a choice of letter groups narrows the letters that the activities play with. The
 * plain tests pin down the teaching order, the pools cut from it and the emptying of the shared
 * DataFeed lists when the choice changes. The parameterised fixture then launches the game, makes
 * a choice and plays each activity for many turns. Letters met are checked against the pool for
 * that activity's need, and most tests also gather them to show that the whole set comes round.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "activities/guess/GuessController_DB.h"
#include "activities/matching/MatchingBoard.h"
#include "activities/sorting/SortingController.h"
#include "activities/sorting/VoiceSortingController.h"
#include "data/DataFeed.h"
#include "data/LetterSets.h"
#include "platform/Camera.h"
#include "platform/Text.h"
#include "support/GameTest.h"

namespace lg {
namespace {

using Letters = std::vector<std::string>;

// The size alone would let a repeated letter hide a lost one; the std::set drops repeats, so 26 in
// both counts means 26 different letters.
TEST(LetterSetsTest, TheTeachingOrderHoldsEachLetterOnce) {
    const Letters& order = LetterSets::TeachingOrder();
    EXPECT_EQ(order.size(), 26u);
    EXPECT_EQ(std::set<std::string>(order.begin(), order.end()).size(), 26u);
    EXPECT_EQ(LetterSets::Groups().size(), 7u);
}

// Pool takes the chosen groups whole and adds from the teaching order only while fewer than the
// needed letters are there. One group is s, a, t, p: a need of 3 still gives all four, while a
// need of 6 adds i and n.
TEST(LetterSetsTest, AChoiceIsTheFirstGroupsAndSmallSetsAreFilledFromTheOrder) {
    struct Case {
        int groups;
        size_t need;
        Letters pool;
    };
    for (const Case& c : {
             Case{1, 1, {"s", "a", "t", "p"}},
             Case{1, 3, {"s", "a", "t", "p"}},
             Case{1, 6, {"s", "a", "t", "p", "i", "n"}},
             Case{2, 6, {"s", "a", "t", "p", "i", "n", "m", "d"}},
             Case{4, 4, {"s", "a", "t", "p", "i", "n", "m", "d", "g", "o", "c", "k", "e", "u", "r"}},
         })
        EXPECT_EQ(LetterSets::Pool(c.groups, c.need), c.pool) << c.groups << " groups, " << c.need;
    // No choice, or every group, is all 26 in letter order.
    for (int all : {0, 7, -1, 99}) EXPECT_EQ(LetterSets::Letters(all), DataFeed::PHONIC_LETTERS) << all;
    // These are places in PHONIC_LETTERS, counted from 0, yet kept in teaching order: s is 18, a
    // is 0, t is 19, p is 15, and i, at 8, fills the fifth place.
    EXPECT_EQ(LetterSets::IndexPool(1, 5), (std::vector<int>{18, 0, 19, 15, 8}));
    EXPECT_EQ(LetterSets::Outside({"a", "c"}).size(), 24u);
    // After the chosen s, a, t, p the rest follow in letter order. The fifth is b, since a has
    // already been placed, and no letter is lost or doubled.
    Letters first = LetterSets::ChoiceFirst(1);
    EXPECT_EQ(Letters(first.begin(), first.begin() + 5), (Letters{"s", "a", "t", "p", "b"}));
    EXPECT_EQ(first.size(), 26u);
}

// ResetRunState fills guessList with 26 letters and puts the choice back to 0, so Choose(0)
// changes nothing. Choose(2) is a real change and has to empty the lists; letters drawn under the
// old choice would otherwise stay in play.
TEST(LetterSetsTest, ANewChoiceEmptiesThePoolsSoTheyRefillFromIt) {
    DataFeed::ResetRunState();
    LetterSets::Choose(0);
    EXPECT_EQ(DataFeed::guessList.size(), 26u) << "the same choice leaves the pools alone";
    LetterSets::Choose(2);
    EXPECT_TRUE(DataFeed::guessList.empty());
    EXPECT_TRUE(DataFeed::matchingList.empty());
    EXPECT_TRUE(DataFeed::sortingList.empty());
    EXPECT_FALSE(DataFeed::playOptionsIndexList.has_value());
    EXPECT_EQ(LetterSets::Active(), 2);
    DataFeed::ResetRunState();
    EXPECT_EQ(LetterSets::Active(), 0);
}

// Every activity, played turn after turn with a small set of letters, takes its letters from the set, filled
// up from the teaching order only as far as a turn needs, and comes round to every letter of the set.
class LetterSetPoolsTest : public GameTest, public ::testing::WithParamInterface<int> {
  protected:
    LetterSetPoolsTest() { GuessController_DB::ResetProgression(); }
    // The choice is made after Launch and before a test opens its first scene. The set holds the
    // bare groups without any filling up, so the closing check never asks for a letter that was
    // only added to meet a need.
    void SetUp() override {
        Launch();
        LetterSets::Choose(GetParam());
        set = LetterSets::Letters(GetParam());
    }
    static bool In(const Letters& pool, const std::string& letter) {
        return std::find(pool.begin(), pool.end(), letter) != pool.end();
    }
    // Labels and picture names are lowered before they are compared, as the sets hold small
    // letters. The cast to unsigned char matters because std::tolower is undefined for negative
    // char values.
    static std::string Small(std::string text) {
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    }
    // Every letter of the set was seen.
    void ExpectAllOfTheSet(const std::set<std::string>& seen, const char* activity) {
        for (const std::string& letter : set) EXPECT_TRUE(seen.count(letter)) << activity << ": " << letter;
    }
    Letters set;
};

// The question must come from the set itself, while the other boards may show fill-in letters. The
// pool is sized by the boards in use: with one group and six boards, i and n may appear on a board
// but never be asked.
TEST_P(LetterSetPoolsTest, GuessAsksTheSetAndShowsItsLettersOnTheOtherBoards) {
    std::set<std::string> asked;
    for (int turn = 0; turn < 40; ++turn) {
        Game().Open("Guess_DB");
        Game().Step(2);
        auto* guess = Game().Find("GuessController")->GetComponent<GuessController_DB>();
        EXPECT_TRUE(In(set, guess->questionString)) << guess->questionString;
        asked.insert(guess->questionString);
        size_t boards = 0;
        // An empty string in optionsArray marks a board without a letter, so it is left out of the
        // count.
        for (const std::string& letter : guess->optionsArray) boards += letter.empty() ? 0 : 1;
        Letters pool = LetterSets::Pool(GetParam(), boards);
        EXPECT_GE(boards, 3u);
        for (const std::string& letter : guess->optionsArray)
            EXPECT_TRUE(letter.empty() || In(pool, letter)) << letter << " on one of " << boards << " boards";
    }
    ExpectAllOfTheSet(asked, "Guess");
}

// Three letters are taken after each refill check, as for one board. The std::set would shrink on
// a repeat, so a size of 3 proves them different. Even one group has four letters, so nothing is
// filled up here.
TEST_P(LetterSetPoolsTest, MatchingBoardsTakeThreeDifferentLettersOfTheSet) {
    Letters pool = LetterSets::Pool(GetParam(), 3);
    std::set<std::string> seen;
    for (int board = 0; board < 60; ++board) {
        RefillMatchingListIfLow();
        std::set<std::string> three;
        for (int k = 0; k < 3; ++k) three.insert(TakeMatchingLetter());
        EXPECT_EQ(three.size(), 3u);
        for (const std::string& letter : three) EXPECT_TRUE(In(pool, letter)) << letter;
        seen.insert(three.begin(), three.end());
    }
    ExpectAllOfTheSet(seen, "Matching");
}

TEST_P(LetterSetPoolsTest, ShelvesAreLabelledWithLettersOfTheSet) {
    Letters pool = LetterSets::Pool(GetParam(), 3);
    std::set<std::string> seen;
    for (int turn = 0; turn < 30; ++turn) {
        // Turns alternate between the two shelf scenes, beginning with ShelfSorting_1.
        Game().Open(turn % 2 ? "ShelfSorting_2" : "ShelfSorting_1");
        Game().Step(2);
        auto* shelves = Camera::Main()->gameObject->GetComponent<SortingController>();
        for (Text* label : shelves->phonics) {
            // A place in phonics may be null, and such a shelf is passed over.
            if (!label) continue;
            EXPECT_TRUE(In(pool, Small(label->text))) << label->text;
            seen.insert(Small(label->text));
        }
    }
    ExpectAllOfTheSet(seen, "Shelf");
}

// Five letters are shown, and c and k may not appear together. A pool of six leaves room for that:
// with one of the two dropped, five remain.
TEST_P(LetterSetPoolsTest, TheVoiceSortSetIsDrawnFromTheSetFilledUpToSix) {
    Letters pool = LetterSets::Pool(GetParam(), 6);
    std::set<std::string> seen;
    for (int turn = 0; turn < 20; ++turn) {
        Game().Open("VoiceSort");
        Game().Advance(1.5);
        auto* sorting = Camera::Main()->gameObject->GetComponent<VoiceSortingController>();
        std::set<std::string> letters;
        // Only active pictures count as shown; the first character of a picture's name gives its
        // letter.
        for (GameObject* picture : sorting->phonicObjects)
            if (picture->ActiveSelf()) letters.insert(Small(picture->name.substr(0, 1)));
        EXPECT_EQ(letters.size(), 5u);
        EXPECT_FALSE(letters.count("c") && letters.count("k"));
        for (const std::string& letter : letters) EXPECT_TRUE(In(pool, letter)) << letter;
        seen.insert(letters.begin(), letters.end());
    }
    ExpectAllOfTheSet(seen, "VoiceSort");
}

// LetterDrop works with places in PHONIC_LETTERS, not with letters, so the pool is an IndexPool.
// With one group the four offered must be exactly s, a, t and p in some order.
TEST_P(LetterSetPoolsTest, LetterDropOffersFourDifferentLettersOfTheSet) {
    std::vector<int> pool = LetterSets::IndexPool(GetParam(), 4);
    std::set<std::string> seen;
    for (int turn = 0; turn < 60; ++turn) {
        std::vector<int> four = DataFeed::getPlayOptionsIndexSet();
        EXPECT_EQ(std::set<int>(four.begin(), four.end()).size(), 4u);
        for (int index : four) {
            EXPECT_NE(std::find(pool.begin(), pool.end(), index), pool.end()) << index;
            seen.insert(DataFeed::PHONIC_LETTERS[static_cast<size_t>(index)]);
        }
    }
    ExpectAllOfTheSet(seen, "LetterDrop");
}

TEST_P(LetterSetPoolsTest, LearnsChooserShowsTheSetFirst) {
    Game().Open("Learn_DB");
    Letters shown = LetterSets::ChoiceFirst(GetParam());
    // The tiles are named by letter order; their places follow the chooser's order, row by row.
    auto placeOf = [&](const std::string& letter) {
        const auto& all = DataFeed::PHONIC_LETTERS;
        int index = static_cast<int>(std::find(all.begin(), all.end(), letter) - all.begin());
        glm::vec3 at = Game().FindAny(std::to_string(index + 1))->localPosition;
        // Pairs compare by their first part, then by their second. With y negated, a higher row
        // sorts first, and within a row the smaller x does.
        return std::make_pair(-at.y, at.x);
    };
    for (size_t i = 1; i < shown.size(); ++i)
        EXPECT_LT(placeOf(shown[i - 1]), placeOf(shown[i])) << shown[i - 1] << " before " << shown[i];
}

INSTANTIATE_TEST_SUITE_P(Groups, LetterSetPoolsTest, ::testing::Values(1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // Gives the runs the names First1, First2 and First3 in place of bare
                             // indexes.
                             return "First" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace lg
