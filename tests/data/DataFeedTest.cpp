/*
 * Checks the vocabulary in DataFeed, the table DataGen builds from it, the reset of the run state
 * and the pool that getPlayOptionsIndexSet draws letter indices from. All of this is static and
 * shared between tests, so a test that depends on run state first resets it or sets the part it
 * needs. ResetRunState comes before DataGen, because DataGen does nothing to a table that already
 * stands. Tests of the draws seed Random, so a failure can be repeated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "data/AssetPath.h"
#include "data/Column.h"
#include "data/DataFeed.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace lg {
namespace {

// A run just after start-up: fresh run state and the phonics table built.
class PhonicsTable : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetEcho(false);
        DataFeed::ResetRunState();
        DataFeed::DataGen();
    }
    void TearDown() override { Log::SetEcho(true); }

    // Looks through the table by name. An unknown word is recorded as a failure and row 0 is
    // returned, so the calling test goes on and its later checks may fail as well.
    DataRow RowOf(const std::string& word) {
        for (int i = 0; i < DataFeed::data_table.RowCount(); ++i)
            if (DataFeed::data_table.Row(i).Text(Column::Name) == word) return DataFeed::data_table.Row(i);
        ADD_FAILURE() << "no row for " << word;
        return DataFeed::data_table.Row(0);
    }
};

TEST_F(PhonicsTable, HasSixTypedColumnsNamedByAttributes) {
    const DataTable& table = DataFeed::data_table;
    ASSERT_EQ(table.ColumnCount(), 6);
    // Listed in the same order as Attributes; position i describes column i in both.
    const std::vector<ColumnType> types = {ColumnType::Text, ColumnType::Text, ColumnType::Int,
                                           ColumnType::Int,  ColumnType::Text, ColumnType::Bool};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(table.Columns()[i].name, DataFeed::Attributes[i]);
        EXPECT_EQ(table.Columns()[i].type, types[i]) << DataFeed::Attributes[i];
    }
    EXPECT_EQ(DataFeed::Attributes,
              (std::vector<std::string>{"NAME", "PHONIC_LETTER", "PHONIC_LETTER_INDEX", "PHONIC_POSITION",
                                        "START_LETTER", "DISPLAYED"}));
}

TEST_F(PhonicsTable, RowsStandInGenerationOrderWithTheirLetter) {
    DataTable& table = DataFeed::data_table;
    ASSERT_EQ(table.RowCount(), 90);
    EXPECT_EQ(table.Row(0).Text(Column::Name), "anchor");
    EXPECT_EQ(table.Row(89).Text(Column::Name), "zucchini");
    // Runs on across all letters, so it is the expected row number: a takes rows 0 to 2, b rows 3
    // to 6, and so on.
    int at = 0;
    for (int letter = 0; letter < 26; ++letter) {
        for (const std::string& word : DataFeed::PHONIC_VALUES[letter]) {
            DataRow row = table.Row(at++);
            EXPECT_EQ(row.Text(Column::Name), word);
            EXPECT_EQ(row.Text(Column::PhonicLetter), DataFeed::PHONIC_LETTERS[letter]) << word;
            EXPECT_EQ(row.Int(Column::PhonicLetterIndex), letter) << word;
            // START_LETTER comes from the word itself, not from the letter it is filed under; for
            // box the two differ.
            EXPECT_EQ(row.Text(Column::StartLetter), word.substr(0, 1)) << word;
            EXPECT_FALSE(row.Bool(Column::Displayed)) << word;
        }
    }
    // The lists hold exactly as many words as the table has rows, so no row went unchecked.
    EXPECT_EQ(at, 90);
}

TEST_F(PhonicsTable, BoxIsTheOnlyWordThatDoesNotBeginWithItsLetter) {
    DataRow box = RowOf("box");
    EXPECT_EQ(box.Text(Column::PhonicLetter), "x");
    EXPECT_EQ(box.Int(Column::PhonicLetterIndex), 23);
    // Counted from zero: b is 0, o is 1, x is 2.
    EXPECT_EQ(box.Int(Column::PhonicPosition), 2);
    EXPECT_EQ(box.Text(Column::StartLetter), "b");
    for (int i = 0; i < DataFeed::data_table.RowCount(); ++i) {
        DataRow row = DataFeed::data_table.Row(i);
        // Box is the one exception; every other row must start with its own letter, at position 0.
        if (row == box) continue;
        EXPECT_EQ(row.Text(Column::StartLetter), row.Text(Column::PhonicLetter)) << row.Text(Column::Name);
        EXPECT_EQ(row.Int(Column::PhonicPosition), 0) << row.Text(Column::Name);
    }
}

TEST_F(PhonicsTable, XRayFishKeepsItsHyphenAndSpace) {
    DataRow fish = RowOf("x-ray fish");
    EXPECT_EQ(fish.Text(Column::Name), "x-ray fish");
    EXPECT_EQ(fish.Text(Column::StartLetter), "x");
    EXPECT_EQ(fish.Text(Column::PhonicLetter), "x");
    // The picture sits in the folder of its letter, the clip under "words/".
    EXPECT_EQ(AssetPath::Picture(fish), "x/x-ray fish");
    EXPECT_EQ(AssetPath::Spoken(fish.Text(Column::Name)), "words/x-ray fish");
}

TEST_F(PhonicsTable, DataGenASecondTimeLeavesTheTableAsItWas) {
    // The mark is the witness. A rebuilt table would have lost it, and a second filling on top of
    // the first would give 180 rows.
    DataFeed::data_table.Row(5).Set(Column::Displayed, true);
    DataFeed::DataGen();
    EXPECT_EQ(DataFeed::data_table.RowCount(), 90);
    EXPECT_EQ(DataFeed::data_table.ColumnCount(), 6);
    EXPECT_TRUE(DataFeed::data_table.Row(5).Bool(Column::Displayed));
}

struct PositionCase {
    std::string word;
    std::string letter;
    int position;
};

// Only a single letter can match. "ca" and the empty string give 99 for cat, where a plain
// substring search would give 0 for both. Case counts, so Cat has no c. In "x-ray fish" the hyphen
// is counted too, which puts the space at 5.
TEST(PhonicPosition, IsTheFirstExactMatchOr99) {
    const std::vector<PositionCase> cases = {
        {"box", "x", 2},        {"cat", "x", 99},       {"anchor", "a", 0}, {"banana", "a", 1},
        {"x-ray fish", "x", 0}, {"x-ray fish", " ", 5}, {"", "a", 99},      {"cat", "ca", 99},
        {"Cat", "c", 99},       {"cat", "", 99},
    };
    for (const PositionCase& c : cases)
        EXPECT_EQ(DataFeed::get_Phonic_Position(c.word, c.letter), c.position) << c.word << " / " << c.letter;
}

TEST(Vocabulary, HoldsNinetyDifferentLowerCaseWordsThatEachContainTheirLetter) {
    ASSERT_EQ(DataFeed::PHONIC_LETTERS.size(), 26u);
    ASSERT_EQ(DataFeed::PHONIC_VALUES.size(), 26u);
    EXPECT_EQ(DataFeed::PHONIC_LETTERS[0], "a");
    EXPECT_EQ(DataFeed::PHONIC_LETTERS[25], "z");
    EXPECT_EQ(DataFeed::PHONIC_VALUES[25], DataFeed::Z);
    EXPECT_EQ(DataFeed::PHONIC_VALUES[23], DataFeed::X);
    EXPECT_EQ(DataFeed::PHONIC_VALUES[1], (std::vector<std::string>{"ball", "banana", "bag", "balloon"}));
    std::set<std::string> words;
    int threes = 0, fours = 0;
    for (int i = 0; i < 26; ++i) {
        // Any list that does not hold three words is counted among the fours, so the totals below
        // are needed to confirm the sizes.
        const auto& list = DataFeed::PHONIC_VALUES[i];
        (list.size() == 3 ? threes : fours)++;
        for (const std::string& word : list) {
            words.insert(word);
            // The letter may stand anywhere in the word, since box has its x at the end.
            EXPECT_NE(word.find(DataFeed::PHONIC_LETTERS[i]), std::string::npos) << word;
            // Only capitals are ruled out; the hyphen and the space of "x-ray fish" pass.
            EXPECT_TRUE(std::none_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
                << word;
        }
    }
    // The set drops duplicates, so 90 entries mean 90 different words. That agrees with the list
    // sizes: 14 lists of 3 and 12 of 4 make 42 + 48 = 90.
    EXPECT_EQ(words.size(), 90u);
    EXPECT_EQ(threes, 14);
    EXPECT_EQ(fours, 12);
}

TEST(RunState, ResetRunStatePutsEveryMemberBackToItsFirstValue) {
    DataFeed::ResetRunState();
    DataFeed::DataGen();
    // Each member is moved away from its first value, because one that already held it would pass
    // even if the reset forgot it.
    DataFeed::aspect = 1.5f;
    DataFeed::isFromInitialScene = true;
    DataFeed::isUpperCase = true;
    DataFeed::phonicLetterIndex = 12;
    DataFeed::guessList.erase(DataFeed::guessList.begin());
    DataFeed::sortingList.clear();
    DataFeed::matchingList.pop_back();
    // Called only for its side effect: it creates the pool, so the optional holds a value that the
    // reset must clear.
    DataFeed::getPlayOptionsIndexSet();
    DataFeed::enableFading = false;
    DataFeed::optionScale = 3.0f;
    DataFeed::questionScale = 0.1f;
    DataFeed::colors[1] = glm::vec4(0.0f);

    DataFeed::ResetRunState();

    // The reset drops the columns as well as the rows, so DataGen has to run again before the
    // table can be queried.
    EXPECT_EQ(DataFeed::data_table.RowCount(), 0);
    EXPECT_EQ(DataFeed::data_table.ColumnCount(), 0);
    EXPECT_EQ(DataFeed::aspect, 0.0f);
    EXPECT_FALSE(DataFeed::isFromInitialScene);
    EXPECT_FALSE(DataFeed::isUpperCase);
    EXPECT_EQ(DataFeed::phonicLetterIndex, 0);
    EXPECT_EQ(DataFeed::guessList, DataFeed::PHONIC_LETTERS);
    EXPECT_EQ(DataFeed::sortingList, DataFeed::PHONIC_LETTERS);
    EXPECT_EQ(DataFeed::matchingList, DataFeed::PHONIC_LETTERS);
    EXPECT_FALSE(DataFeed::playOptionsIndexList.has_value());
    EXPECT_TRUE(DataFeed::enableFading);
    EXPECT_EQ(DataFeed::optionScale, 1.8f);
    EXPECT_EQ(DataFeed::questionScale, 0.9f);
    EXPECT_EQ(DataFeed::colors[0], glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(DataFeed::colors[1], glm::vec4(1.0f, 0.33333334f, 0.0f, 1.0f));
    EXPECT_EQ(DataFeed::colors[2], glm::vec4(1.0f, 0.0f, 0.5176471f, 1.0f));
    EXPECT_EQ(DataFeed::colors[3], glm::vec4(1.0f, 1.0f, 1.0f, 1.0f));
}

// Each pool is its own copy of the alphabet. Taking a letter from one must not shorten the others
// or PHONIC_LETTERS, which later resets copy from.
TEST(RunState, LetterPoolsAreSeparateLists) {
    DataFeed::ResetRunState();
    DataFeed::guessList.pop_back();
    EXPECT_EQ(DataFeed::sortingList.size(), 26u);
    EXPECT_EQ(DataFeed::matchingList.size(), 26u);
    EXPECT_EQ(DataFeed::PHONIC_LETTERS.size(), 26u);
}

// The letter-drop pool: four indices a turn, no repeats within a cycle of six turns.
class PlayOptions : public ::testing::TestWithParam<uint64_t> {
  protected:
    // With no pool left after the reset, the first call of each test starts from all 26 indices,
    // unless the test puts in a pool of its own.
    void SetUp() override {
        Random::Seed(GetParam());
        DataFeed::ResetRunState();
    }
};

TEST_P(PlayOptions, SixCallsGiveTwentyFourDifferentIndicesThenThePoolRefills) {
    std::set<int> seen;
    // Four indices leave the 26 on each call. After the sixth only two remain, too few for another
    // turn.
    const std::vector<size_t> poolAfter = {22, 18, 14, 10, 6, 2};
    for (size_t call = 0; call < 6; ++call) {
        std::vector<int> set = DataFeed::getPlayOptionsIndexSet();
        ASSERT_EQ(set.size(), 4u);
        for (int index : set) {
            EXPECT_GE(index, 0);
            EXPECT_LT(index, 26);
            // The set lives through all six calls, so this catches an index repeated in a later
            // turn as well as within one.
            EXPECT_TRUE(seen.insert(index).second) << "index " << index << " repeated in call " << call;
        }
        ASSERT_TRUE(DataFeed::playOptionsIndexList.has_value());
        EXPECT_EQ(DataFeed::playOptionsIndexList->size(), poolAfter[call]);
    }
    std::vector<int> left = *DataFeed::playOptionsIndexList;
    // The two left over are the ones never drawn: 24 + 2 covers the alphabet.
    for (int index : left) EXPECT_EQ(seen.count(index), 0u);

    std::vector<int> seventh = DataFeed::getPlayOptionsIndexSet();
    // After the refill an index from an earlier turn may come again, so only repeats within this
    // turn are ruled out.
    EXPECT_EQ(std::set<int>(seventh.begin(), seventh.end()).size(), 4u);
    // 26 - 4 = 22 shows that a full pool replaced the two leftovers; adding to them would have
    // left 24.
    EXPECT_EQ(DataFeed::playOptionsIndexList->size(), 22u);
}

TEST_P(PlayOptions, PoolOfFourIsUsedUpButPoolOfThreeIsRefilled) {
    // Exactly four is still enough for a turn. None of these is 2 or 10, so the rule that keeps c
    // and k apart does not interfere.
    DataFeed::playOptionsIndexList = std::vector<int>{5, 6, 7, 8};
    std::vector<int> set = DataFeed::getPlayOptionsIndexSet();
    // The indices come back shuffled, so they are sorted before comparing.
    std::sort(set.begin(), set.end());
    EXPECT_EQ(set, (std::vector<int>{5, 6, 7, 8}));
    EXPECT_TRUE(DataFeed::playOptionsIndexList->empty());

    DataFeed::playOptionsIndexList = std::vector<int>{5, 6, 7};
    DataFeed::getPlayOptionsIndexSet();
    // Three is one too few: the pool is replaced by a full one and four are taken, 26 - 4 = 22.
    // Had the three been kept beside it, 25 would remain.
    EXPECT_EQ(DataFeed::playOptionsIndexList->size(), 22u);
}

// Both PlayOptions tests run once for each seed.
INSTANTIATE_TEST_SUITE_P(Seeds, PlayOptions, ::testing::Values(1u, 2u, 77u, 123456789u));

// c (2) and k (10) sound alike and never hang in one turn; both still come, in different turns, and a pool
// left with nothing but the other one of the pair lends a fresh letter.
TEST(PlayOptionsSoundAlike, NoTurnHoldsBothCAndKOverManyRuns) {
    int withC = 0, withK = 0;
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        Random::Seed(seed);
        DataFeed::ResetRunState();
        // A pool lasts six turns, so 30 turns pass through several refills for each seed.
        for (int turn = 0; turn < 30; ++turn) {
            std::vector<int> set = DataFeed::getPlayOptionsIndexSet();
            ASSERT_EQ(std::set<int>(set.begin(), set.end()).size(), 4u);
            bool c = std::count(set.begin(), set.end(), 2) > 0,
                 k = std::count(set.begin(), set.end(), 10) > 0;
            EXPECT_FALSE(c && k) << "seed " << seed << " turn " << turn;
            withC += c;
            withK += k;
        }
    }
    // Without these two checks, a draw that avoided the clash by never giving c or never giving k
    // would pass.
    EXPECT_GT(withC, 0);
    EXPECT_GT(withK, 0);

    for (int run = 0; run < 20; ++run) {
        // Four indices are enough by number, but 2 and 10 may not come together. With 5 and 6 both
        // taken and at most one of the pair, at least one place must be filled from outside this
        // pool.
        DataFeed::playOptionsIndexList = std::vector<int>{2, 10, 5, 6};
        std::vector<int> set = DataFeed::getPlayOptionsIndexSet();
        EXPECT_EQ(std::set<int>(set.begin(), set.end()).size(), 4u);
        EXPECT_FALSE(std::count(set.begin(), set.end(), 2) && std::count(set.begin(), set.end(), 10));
        EXPECT_EQ(std::count(set.begin(), set.end(), 5) + std::count(set.begin(), set.end(), 6), 2);
    }
}

TEST(PlayOptionsOrder, ResultIsShuffledNotInDrawOrder) {
    // Seeded once before the loop, not inside it: the 100 runs differ from one another, yet the
    // test as a whole repeats.
    Random::Seed(5);
    std::set<int> firsts;
    for (int run = 0; run < 100; ++run) {
        DataFeed::playOptionsIndexList = std::vector<int>{5, 6, 7, 8};
        firsts.insert(DataFeed::getPlayOptionsIndexSet().front());
    }
    // Each of the four comes first at some time, which a result in fixed pool order could not do.
    EXPECT_EQ(firsts, (std::set<int>{5, 6, 7, 8}));
}

TEST(PlayOptionsOrder, SeededRunsRepeat) {
    auto run = [] {
        Random::Seed(99);
        // Needed as well as the seed: a pool left over from the first run would change what the
        // second one draws.
        DataFeed::ResetRunState();
        std::vector<std::vector<int>> sets;
        // The seventh call goes past the refill, so that step has to repeat as well.
        for (int i = 0; i < 7; ++i) sets.push_back(DataFeed::getPlayOptionsIndexSet());
        return sets;
    };
    EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace lg
