/*
 * Checks the typed in-memory table: adding columns and rows, reading and writing cells through row
 * handles, and selecting rows with a filter and an optional sort column. The fixture sets up one
 * column of each type before every test, and the tests add the rows they need. Rows are handles
 * that refer back to the table, so several tests hold one while the table changes.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/table/DataTable.h"
#include "platform/table/FilterExpression.h"

namespace lg {
namespace {

class SmallTable : public ::testing::Test {
  protected:
    // Column indices, in the order in which SetUp adds the columns. The two must change together.
    enum { Name, Count, Flag };

    void SetUp() override {
        table.AddColumn("NAME");
        table.AddColumn("COUNT", ColumnType::Int);
        table.AddColumn("FLAG", ColumnType::Bool);
    }

    // Leaves FLAG at its empty value, false, which the integer sort test relies on to select every
    // row.
    void Add(const char* name, int count) {
        DataRow row = table.AddRow();
        row.Set(Name, name);
        row.Set(Count, count);
    }

    // Works for a column of any type, since Text also turns numbers and booleans into words.
    std::vector<std::string> Column(const std::vector<DataRow>& rows, int column) {
        std::vector<std::string> out;
        for (const DataRow& row : rows) out.push_back(row.Text(column));
        return out;
    }

    DataTable table;
};

TEST_F(SmallTable, NewRowHoldsEmptyValuesOfEachType) {
    DataRow row = table.AddRow();
    EXPECT_EQ(row.Text(Name), "");
    EXPECT_EQ(row.Int(Count), 0);
    EXPECT_FALSE(row.Bool(Flag));
}

TEST_F(SmallTable, TextReadsEveryColumnType) {
    Add("ball", -7);
    DataRow row = table.Row(0);
    row.Set(Flag, true);
    EXPECT_EQ(row.Text(Name), "ball");
    EXPECT_EQ(row.Text(Count), "-7");
    EXPECT_EQ(row.Text(Flag), "True");
    row.Set(Flag, false);
    EXPECT_EQ(row.Text(Flag), "False");
}

TEST_F(SmallTable, RowsAreReferencesIntoTheTable) {
    Add("ball", 1);
    Add("bag", 2);
    // Taken before the writes below, which go through another handle to the same row and must be
    // visible here.
    DataRow kept = table.Row(1);
    std::vector<DataRow> selected = table.Select("NAME='bag'");
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0], kept);
    selected[0].Set(Count, 40);
    selected[0].Set(Name, std::string("bags"));
    EXPECT_EQ(kept.Int(Count), 40);
    EXPECT_EQ(table.Row(1).Text(Name), "bags");
    EXPECT_EQ(table.Row(0).Int(Count), 1);
}

TEST_F(SmallTable, WrongColumnOrTypeThrowsInsteadOfReadingStrayMemory) {
    Add("ball", 1);
    DataRow row = table.Row(0);
    EXPECT_THROW(row.Int(Name), std::invalid_argument);
    EXPECT_THROW(row.Bool(Count), std::invalid_argument);
    EXPECT_THROW(row.Set(Count, "3"), std::invalid_argument);
    // A literal goes to the text overload, never to the boolean one.
    EXPECT_THROW(row.Set(Flag, "yes"), std::invalid_argument);
    EXPECT_THROW(row.Set(Name, 3), std::invalid_argument);
    // With three columns the last valid index is 2.
    EXPECT_THROW(row.Text(3), std::out_of_range);
    EXPECT_THROW(row.Text(-1), std::out_of_range);
    EXPECT_THROW(table.Row(1), std::out_of_range);
    EXPECT_THROW(table.Row(-1), std::out_of_range);
}

TEST_F(SmallTable, RowHandleAfterClearThrows) {
    Add("ball", 1);
    DataRow row = table.Row(0);
    table.Clear();
    EXPECT_EQ(table.RowCount(), 0);
    // Clear removes the columns as well as the rows, so a handle from before has neither row nor
    // column to read and must throw.
    EXPECT_EQ(table.ColumnCount(), 0);
    EXPECT_THROW(row.Text(0), std::out_of_range);
}

TEST_F(SmallTable, ColumnsAreNamedUniquelyAndTypedBeforeRowsExist) {
    EXPECT_THROW(table.AddColumn("NAME"), std::invalid_argument);
    EXPECT_EQ(table.ColumnIndex("COUNT"), 1);
    // Column names are matched with their case, and an unknown one gives -1 instead of throwing.
    EXPECT_EQ(table.ColumnIndex("count"), -1);
    int extra = table.AddColumn("EXTRA");
    // Allowed only while the table has no rows. The same call throws below, once a row has been
    // added.
    table.SetColumnType(extra, ColumnType::Int);
    Add("ball", 1);
    EXPECT_EQ(table.Row(0).Int(extra), 0);
    EXPECT_THROW(table.SetColumnType(extra, ColumnType::Text), std::logic_error);
    // A column added later gives existing rows its empty value.
    int late = table.AddColumn("LATE", ColumnType::Bool);
    EXPECT_FALSE(table.Row(0).Bool(late));
}

TEST_F(SmallTable, SelectKeepsInsertionOrderWithoutSortColumn) {
    for (const char* name : {"cat", "Ant", "bat", "ant"}) Add(name, 0);
    // The filter matches every row, so only the order is tested.
    EXPECT_EQ(Column(table.Select("COUNT=0"), Name), (std::vector<std::string>{"cat", "Ant", "bat", "ant"}));
}

TEST_F(SmallTable, SortByTextIgnoresCaseAndPutsPrefixFirstAndKeepsTiesInTableOrder) {
    for (const char* name : {"banana", "Ball", "ball", "bal", "Bag", "ba"}) Add(name, 0);
    // "ba" is a prefix of all the others and comes first, and "bal" precedes "ball" for the same
    // reason. "Ball" and "ball" are equal without case, so they keep the order in which they were
    // added.
    EXPECT_EQ(Column(table.Select("COUNT=0", "NAME"), Name),
              (std::vector<std::string>{"ba", "Bag", "bal", "Ball", "ball", "banana"}));
}

TEST_F(SmallTable, SortByIntegerIsNumeric) {
    Add("ten", 10);
    Add("nine", 9);
    Add("minus", -1);
    // Compared as text, "10" would come before "9".
    EXPECT_EQ(Column(table.Select("FLAG=False", "COUNT"), Name),
              (std::vector<std::string>{"minus", "nine", "ten"}));
}

TEST_F(SmallTable, UnknownSortColumnIsAFilterError) {
    Add("ball", 1);
    // The filter itself is valid and only the sort column is wrong, yet the error type is the
    // same.
    EXPECT_THROW(table.Select("COUNT=1", "SIZE"), FilterError);
}

}  // namespace
}  // namespace lg
