/*
 * Checks the text-filter queries of DAL against the real table of 90 words. The fixture rebuilds
 * DataFeed::data_table, clears the log and seeds Random before each test, so that marks, log lines
 * and draws do not carry over. A filter goes in as text and comes back as sorted names, sorted
 * rows, a random handful or a single row. Returned rows still refer to the table, so setting
 * DISPLAYED on one changes what later queries find.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/Column.h"
#include "data/DAL.h"
#include "data/DataFeed.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/table/FilterExpression.h"

namespace lg {
namespace {

using Names = std::vector<std::string>;

class Queries : public ::testing::Test {
  protected:
    // ResetRunState has to come before DataGen: DataGen leaves a table that is already built as it
    // is, so marks set by an earlier test would otherwise remain.
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        Random::Seed(2024);
        DataFeed::ResetRunState();
        DataFeed::DataGen();
    }
    // The echo setting is shared by the whole process, so it is switched back on for the tests
    // that follow.
    void TearDown() override { Log::SetEcho(true); }

    // Keeps the order of the rows, which the tests of table order and random order depend on.
    static Names NamesOf(const std::vector<DataRow>& rows) {
        Names names;
        for (const DataRow& row : rows) names.push_back(row.Text(Column::Name));
        return names;
    }
    // Every name the query gives over many draws.
    static std::set<std::string> DrawnNames(const std::string& filter, int draws) {
        // Draws that find no row add nothing, so a filter without matches gives an empty set.
        std::set<std::string> names;
        for (int i = 0; i < draws; ++i) {
            std::optional<DataRow> row = DAL::getSingleDataRow(filter);
            if (row) names.insert(row->Text(Column::Name));
        }
        return names;
    }
};

struct SortedCase {
    std::string filter;
    Names names;
};

TEST_F(Queries, GetDataSsrGivesMatchingNamesSortedByName) {
    // Text compares without regard to case, so 'B' finds the b words. Index 23 alone includes box,
    // which is filed under x; asking for PHONIC_LETTER = START_LETTER drops it because box starts
    // with b.
    const std::vector<SortedCase> cases = {
        {"PHONIC_LETTER_INDEX=0", {"anchor", "ant", "apple"}},
        {"PHONIC_LETTER_INDEX=1", {"bag", "ball", "balloon", "banana"}},
        {"PHONIC_LETTER_INDEX=4", {"egg", "eggplant", "elephant"}},
        {"PHONIC_LETTER_INDEX=16", {"quail", "quill", "quilt", "quince"}},
        {"PHONIC_LETTER_INDEX=23", {"box", "x-ray", "x-ray fish"}},
        {"PHONIC_LETTER_INDEX=23 AND PHONIC_LETTER = START_LETTER", {"x-ray", "x-ray fish"}},
        {"PHONIC_LETTER='b' AND PHONIC_LETTER=START_LETTER", {"bag", "ball", "balloon", "banana"}},
        {"PHONIC_LETTER='B' AND PHONIC_LETTER=START_LETTER", {"bag", "ball", "balloon", "banana"}},
        {"PHONIC_LETTER_INDEX=20 AND DISPLAYED=False AND NAME not in ('zoo','up','under','fire') AND "
         "PHONIC_LETTER = START_LETTER",
         {"umbrella"}},
        {"PHONIC_LETTER_INDEX=5 AND NAME not in ('zoo','up','under','fire')", {"fan", "fish", "fox"}},
        {"PHONIC_LETTER_INDEX=26", {}},
        {"NAME='X-RAY FISH'", {"x-ray fish"}},
    };
    for (const SortedCase& c : cases) EXPECT_EQ(DAL::getData_ssr(c.filter), c.names) << c.filter;
}

TEST_F(Queries, NotInWithEmptyEntriesDropsOnlyTheListedLetters) {
    Names names = DAL::getData_ssr("PHONIC_LETTER NOT IN ('b','','') AND PHONIC_LETTER = START_LETTER");
    // Of 90 words, the four b words go by their letter and box by its start letter, which leaves
    // 85. The empty entries match no row.
    EXPECT_EQ(names.size(), 85u);
    for (std::string gone : {"ball", "banana", "bag", "balloon", "box"})
        EXPECT_EQ(std::count(names.begin(), names.end(), gone), 0) << gone;
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
}

TEST_F(Queries, VoiceSortingExclusionsRemoveExactlyTheFourWords) {
    Names names = DAL::getData_ssr("NAME not in ('zoo','up','under','fire')");
    EXPECT_EQ(names.size(), 86u);
    for (std::string gone : {"zoo", "up", "under", "fire"})
        EXPECT_EQ(std::count(names.begin(), names.end(), gone), 0) << gone;
}

TEST_F(Queries, SortedResultsAreRowsOfTheTable) {
    std::vector<DataRow> rows = DAL::getSortedResults("PHONIC_LETTER_INDEX=1");
    EXPECT_EQ(NamesOf(rows), (Names{"bag", "ball", "balloon", "banana"}));
    // The three a words fill rows 0 to 2 and the b words follow as ball, banana, bag, balloon, so
    // bag, first by name, is row 5.
    EXPECT_EQ(rows[0], DataFeed::data_table.Row(5));
}

struct FixedCase {
    std::string filter;
    int rows;
    Names inTableOrder;
};

TEST_F(Queries, FixedRandomRowsReturnsAllMatchesInTableOrderWhenThereAreNoMore) {
    // When the request is at least as large as the number of matches, nothing is drawn at random.
    // Four b words with a request of 4 is the boundary. Each case runs five times, so that a
    // shuffle would show itself.
    const std::vector<FixedCase> cases = {
        {"PHONIC_LETTER='a' AND PHONIC_LETTER=START_LETTER", 3, {"anchor", "ant", "apple"}},
        {"PHONIC_LETTER='A' AND PHONIC_LETTER=START_LETTER", 3, {"anchor", "ant", "apple"}},
        {"PHONIC_LETTER='x' AND PHONIC_LETTER=START_LETTER", 3, {"x-ray", "x-ray fish"}},
        {"PHONIC_LETTER='b' AND PHONIC_LETTER=START_LETTER", 4, {"ball", "banana", "bag", "balloon"}},
        {"PHONIC_LETTER='b' AND PHONIC_LETTER=START_LETTER", 10, {"ball", "banana", "bag", "balloon"}},
        {"PHONIC_LETTER='?'", 3, {}},
    };
    for (const FixedCase& c : cases)
        for (int repeat = 0; repeat < 5; ++repeat)
            EXPECT_EQ(NamesOf(DAL::getFixedRandomRows(c.filter, c.rows)), c.inTableOrder) << c.filter;
}

TEST_F(Queries, FixedRandomRowsDrawsDifferentRowsInRandomOrderWhenThereAreMore) {
    const std::string filter = "PHONIC_LETTER='B' AND PHONIC_LETTER=START_LETTER";
    const std::set<std::string> bWords = {"ball", "banana", "bag", "balloon"};
    // Full sequences are kept, so the same three words in another order count as a new entry.
    std::set<Names> orders;
    std::set<std::string> left;
    for (int i = 0; i < 200; ++i) {
        Names names = NamesOf(DAL::getFixedRandomRows(filter, 3));
        ASSERT_EQ(names.size(), 3u);
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 3u);
        for (const std::string& name : names) EXPECT_EQ(bWords.count(name), 1u) << name;
        orders.insert(names);
        // With three of four words drawn, this finds the one missing from the draw.
        for (const std::string& word : bWords)
            if (std::find(names.begin(), names.end(), word) == names.end()) left.insert(word);
    }
    // Every word is sometimes the one left out, and the same three come in more than one order.
    EXPECT_EQ(left, bWords);
    // Leaving out one of four words gives only four sets, so rows kept in table order could
    // produce at most four sequences. A fifth proves that the order varies too.
    EXPECT_GT(orders.size(), 4u);
    EXPECT_TRUE(DAL::getFixedRandomRows(filter, 0).empty());
}

// Two rows match and one is asked for, so this takes the random path; 100 draws are enough to see
// both words.
TEST_F(Queries, OneFixedRowForXIsAnXRayNeverTheBox) {
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        std::vector<DataRow> rows =
            DAL::getFixedRandomRows("PHONIC_LETTER='x' AND PHONIC_LETTER=START_LETTER", 1);
        ASSERT_EQ(rows.size(), 1u);
        seen.insert(rows[0].Text(Column::Name));
    }
    EXPECT_EQ(seen, (std::set<std::string>{"x-ray", "x-ray fish"}));
}

TEST_F(Queries, SingleRowIsAnyMatchOrNone) {
    EXPECT_EQ(DrawnNames("PHONIC_LETTER='b' AND PHONIC_LETTER = START_LETTER", 200),
              (std::set<std::string>{"ball", "banana", "bag", "balloon"}));
    EXPECT_EQ(DrawnNames("PHONIC_LETTER_INDEX=23 AND PHONIC_LETTER = START_LETTER", 200),
              (std::set<std::string>{"x-ray", "x-ray fish"}));
    // Letter indices run from 0 to 25, so 99 matches nothing and the result is an empty optional,
    // not an error.
    EXPECT_FALSE(DAL::getSingleDataRow("PHONIC_LETTER_INDEX=99").has_value());
}

TEST_F(Queries, GuessOptionsNeverRepeatALetterAlreadyOnTheBoards) {
    for (int i = 0; i < 300; ++i) {
        std::optional<DataRow> row =
            DAL::getSingleDataRow("PHONIC_LETTER NOT IN ('b','m','') AND PHONIC_LETTER = START_LETTER");
        ASSERT_TRUE(row.has_value());
        // The draw is random, so one good row proves little; the checks are repeated over 300
        // draws.
        EXPECT_NE(row->Text(Column::PhonicLetter), "b");
        EXPECT_NE(row->Text(Column::PhonicLetter), "m");
        EXPECT_NE(row->Text(Column::Name), "box");
    }
}

TEST_F(Queries, ReturnedRowWritesReachTheTable) {
    std::optional<DataRow> ball = DAL::getSingleDataRow("NAME='ball'");
    ASSERT_TRUE(ball.has_value());
    ball->Set(Column::Displayed, true);
    // Ball is the first b word, after the three a words, hence row 3. Reading it from the table
    // itself shows that the write did not stop at a copy.
    EXPECT_TRUE(DataFeed::data_table.Row(3).Bool(Column::Displayed));
    EXPECT_EQ(DAL::getData_ssr("DISPLAYED=True"), (Names{"ball"}));
}

TEST_F(Queries, MarkedLetterRunsOutUntilItsMarksAreReset) {
    EXPECT_EQ(DAL::getData_ssr("DISPLAYED=False").size(), 90u);
    // Up and under are u words but are excluded by name, so umbrella is the only row this can
    // find. One mark therefore uses up the letter.
    const std::string voice =
        "PHONIC_LETTER_INDEX=20 AND DISPLAYED=False AND NAME not in ('zoo','up','under','fire') AND "
        "PHONIC_LETTER "
        "= START_LETTER";
    std::optional<DataRow> umbrella = DAL::getSingleDataRow(voice);
    ASSERT_TRUE(umbrella.has_value());
    EXPECT_EQ(umbrella->Text(Column::Name), "umbrella");
    umbrella->Set(Column::Displayed, true);
    // A mark on another letter, there to show that the reset below touches only the rows its
    // filter matches.
    DAL::getSingleDataRow("NAME='ball'")->Set(Column::Displayed, true);

    EXPECT_FALSE(DAL::getSingleDataRow(voice).has_value());
    DAL::ResetMarkedRows("PHONIC_LETTER_INDEX=20");
    ASSERT_TRUE(DAL::getSingleDataRow(voice).has_value());
    EXPECT_EQ(DAL::getSingleDataRow(voice)->Text(Column::Name), "umbrella");
    // Other letters keep their marks.
    EXPECT_EQ(DAL::getData_ssr("DISPLAYED=True"), (Names{"ball"}));
    // A reset whose filter matches no row clears nothing.
    DAL::ResetMarkedRows("PHONIC_LETTER_INDEX=99");
    EXPECT_EQ(DAL::getData_ssr("DISPLAYED=True"), (Names{"ball"}));
}

TEST_F(Queries, BrokenFilterFailsTheQueryAndReachesTheLog) {
    // Four ways to break a filter, one for each kind of query: a quoted number for an Int column,
    // an OR, a column the table lacks, and a Bool value that is neither True nor False.
    EXPECT_THROW(DAL::getData_ssr("PHONIC_LETTER_INDEX='1'"), FilterError);
    EXPECT_THROW(DAL::getSingleDataRow("PHONIC_LETTER = 'b' OR NAME='ball'"), FilterError);
    EXPECT_THROW(DAL::getFixedRandomRows("LETTER='b'", 1), FilterError);
    EXPECT_THROW(DAL::ResetMarkedRows("DISPLAYED=maybe"), FilterError);
    // One line for each failed query. The exact count holds because SetUp cleared the log.
    ASSERT_EQ(Log::Lines().size(), 4u);
    // rfind with position 0 can match only at the very start, so this tests the prefix and leaves
    // the rest of the message free.
    EXPECT_EQ(Log::Lines()[0].rfind("DAL: Filter \"PHONIC_LETTER_INDEX='1'\"", 0), 0u) << Log::Lines()[0];
}

}  // namespace
}  // namespace lg
