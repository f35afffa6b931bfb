/*
 * Checks the small filter language that picks table rows: comparisons with "=", NOT IN lists, and
 * AND between conditions. Most tests run a filter through the table's Select and look at the names
 * of the rows or at the message of the FilterError. Two tables of cases mark the limits of the
 * language, one with accepted filters and one with rejected ones. The last tests parse an
 * expression once and match it against rows directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/table/DataTable.h"
#include "platform/table/FilterExpression.h"

namespace lg {
namespace {

// A few words with every column type, some letters stored in capitals to show that text equality folds case.
class FilterTable : public ::testing::Test {
  protected:
    // Follows the order of the AddColumn calls in SetUp, since cells are written by index.
    enum { Name, Letter, First, Index, Shown };

    void SetUp() override {
        table.AddColumn("NAME");
        table.AddColumn("LETTER");
        table.AddColumn("FIRST");
        table.AddColumn("INDEX", ColumnType::Int);
        table.AddColumn("SHOWN", ColumnType::Bool);
        // The rows are chosen so that filters can tell them apart: "Bag" has letters that differ
        // only in case, "box" has letters that really differ, and "it's" holds a quote that a
        // filter must double.
        Add("ball", "b", "b", 1, false);
        Add("Bag", "b", "B", 1, true);
        Add("box", "x", "b", 23, false);
        Add("x-ray fish", "x", "x", 23, false);
        Add("it's", "i", "i", 8, true);
    }

    void Add(const char* name, const char* letter, const char* first, int index, bool shown) {
        DataRow row = table.AddRow();
        row.Set(Name, name);
        row.Set(Letter, letter);
        row.Set(First, first);
        row.Set(Index, index);
        row.Set(Shown, shown);
    }

    std::vector<std::string> NamesOf(const std::string& filter) {
        std::vector<std::string> names;
        for (const DataRow& row : table.Select(filter)) names.push_back(row.Text(Name));
        return names;
    }

    // The message of the FilterError the filter raises, or a test failure when it raises none.
    std::string ErrorOf(const std::string& filter) {
        // Only FilterError is caught. An exception of another type leaves the helper and fails the
        // test.
        try {
            table.Select(filter);
        } catch (const FilterError& error) {
            return error.what();
        }
        ADD_FAILURE() << "no FilterError for: " << filter;
        // The empty text makes a caller's search for the expected problem fail too.
        return "";
    }

    DataTable table;
};

struct AcceptedCase {
    std::string filter;
    // Row names in table order, as no sort column is given. An empty list means the filter is
    // valid but matches nothing.
    std::vector<std::string> names;
};

TEST_F(FilterTable, AcceptedFormsSelectTheRightRowsInTableOrder) {
    // Numbers are compared by value, so 023 finds the rows with 23, and both ends of the 32-bit
    // range are accepted though no row holds them. A doubled quote inside a text stands for one
    // quote. LETTER=FIRST keeps "Bag", whose "b" and "B" are equal without case, and drops "box",
    // which has "x" and "b". Keywords and boolean words may be written in any case, and NOT IN
    // needs no blank before its parenthesis.
    const std::vector<AcceptedCase> cases = {
        {"INDEX=1", {"ball", "Bag"}},
        {"INDEX = 1", {"ball", "Bag"}},
        {"INDEX =1", {"ball", "Bag"}},
        {"  INDEX=1  ", {"ball", "Bag"}},
        {"INDEX=023", {"box", "x-ray fish"}},
        {"INDEX=-2147483648", {}},
        {"INDEX=2147483647", {}},
        {"LETTER='b'", {"ball", "Bag"}},
        {"LETTER='B'", {"ball", "Bag"}},
        {"NAME='BALL'", {"ball"}},
        {"NAME='x-ray fish'", {"x-ray fish"}},
        {"NAME='it''s'", {"it's"}},
        {"NAME=''", {}},
        {"LETTER=FIRST", {"ball", "Bag", "x-ray fish", "it's"}},
        {"LETTER = FIRST", {"ball", "Bag", "x-ray fish", "it's"}},
        {"SHOWN=True", {"Bag", "it's"}},
        {"SHOWN=TRUE", {"Bag", "it's"}},
        {"SHOWN=false", {"ball", "box", "x-ray fish"}},
        {"SHOWN=fAlSe", {"ball", "box", "x-ray fish"}},
        {"LETTER NOT IN ('b','','')", {"box", "x-ray fish", "it's"}},
        {"LETTER not in ('B')", {"box", "x-ray fish", "it's"}},
        {"NAME Not In ('BALL', 'x-ray fish','it''s')", {"Bag", "box"}},
        {"LETTER NOT IN('b','x')", {"it's"}},
        {"LETTER NOT IN ( 'b' , 'x' )", {"it's"}},
        {"INDEX=1 AND SHOWN=False", {"ball"}},
        {"INDEX=1 and LETTER = FIRST and NAME NOT IN ('bag')", {"ball"}},
        {"INDEX=23 AND LETTER=FIRST", {"x-ray fish"}},
        {"LETTER='b' AND LETTER='x'", {}},
    };
    // The filter is added to the failure text because all cases share this one line.
    for (const AcceptedCase& c : cases) EXPECT_EQ(NamesOf(c.filter), c.names) << c.filter;
}

struct ErrorCase {
    std::string filter;
    std::string problem;  // a piece of the message that says what is wrong
};

TEST_F(FilterTable, FiltersOutsideTheLanguageFailWithAMessageNamingFilterAndProblem) {
    // Several cases sit right beside an accepted form. 2147483648 is one more than the largest
    // number allowed, and "- 1" fails because the minus must touch its digits. Column names keep
    // their case although keywords do not, so "name" is unknown. "1abc" is read as the number 1
    // followed by a stray word. Types are never converted, so INDEX='1' is an error and not a
    // comparison with 1. The last case gives its length, 12, explicitly: ten characters for the
    // condition, a blank and the control character.
    const std::vector<ErrorCase> cases = {
        {"", "is empty"},
        {"   ", "is empty"},
        {"COLOUR='b'", "names no column of the table: 'COLOUR'"},
        {"name='ball'", "names no column of the table: 'name'"},
        {"NAME=COLOUR", "names no column of the table: 'COLOUR'"},
        {"INDEX='1'", "compares 'INDEX', which holds integer values, with the text '1'"},
        {"NAME=1", "compares 'NAME', which holds text values, with the number 1"},
        {"SHOWN='False'", "compares 'SHOWN', which holds boolean values"},
        {"NAME=True", "compares 'NAME', which holds text values, with 'True'"},
        {"NAME=SHOWN", "with the column 'SHOWN'"},
        {"LETTER='b", "never closed"},
        {"LETTER='b' AND", "expected a column name, found the end of the filter"},
        {"AND LETTER='b'", "expected a column name, found the keyword 'AND'"},
        {"(LETTER='b')", "expected a column name, found '('"},
        {"LETTER='b' OR LETTER='x'", "expected AND or the end after a condition, found 'OR'"},
        {"INDEX=1abc", "expected AND or the end after a condition, found 'abc'"},
        {"LETTER='b'AND INDEX=1", "AND needs a blank before it"},
        {"LETTER NOT ('b')", "expected IN after NOT"},
        {"LETTER NOT IN 'b'", "expected ( after NOT IN"},
        {"LETTER NOT IN ()", "expected a quoted text in the NOT IN list, found ')'"},
        {"LETTER NOT IN ('b',)", "expected a quoted text in the NOT IN list"},
        {"LETTER NOT IN ('b'", "expected , or ) in the NOT IN list, found the end of the filter"},
        {"LETTER NOT IN (b)", "expected a quoted text in the NOT IN list, found 'b'"},
        {"INDEX NOT IN ('1')", "NOT IN takes a text column"},
        {"INDEX=2147483648", "does not fit in 32 bits"},
        {"INDEX=-2147483649", "does not fit in 32 bits"},
        {"INDEX=99999999999999999999999999", "does not fit in 32 bits"},
        {"LETTER=='b'", "expected a value after =, found '='"},
        {"LETTER=", "expected a value after =, found the end of the filter"},
        {"LETTER=AND", "expected a value after =, found the keyword 'AND'"},
        {"LETTER 'b'", "expected = or NOT IN after 'LETTER', found the text 'b'"},
        {"LETTER>'b'", "unexpected character '>'"},
        {"LETTER=\"b\"", "unexpected character '\"'"},
        {"LETTER='b'; DROP", "unexpected character ';'"},
        {"INDEX=- 1", "unexpected character '-'"},
        {std::string("LETTER='b' \x01", 12), "unexpected character '\\x01'"},
    };
    for (const ErrorCase& c : cases) {
        std::string message = ErrorOf(c.filter);
        EXPECT_NE(message.find(c.problem), std::string::npos) << c.filter << "\n  gave: " << message;
        // A control character is written in escaped form in the message, so that filter would not
        // be found there as it was typed.
        if (c.filter.find('\x01') == std::string::npos) {
            // Searching backwards from position 0 can only match at the very start, so this tests
            // that the message begins with the quoted filter.
            EXPECT_EQ(message.rfind("Filter \"" + c.filter + "\"", 0), 0u) << message;
        }
    }
}

TEST_F(FilterTable, ErrorReportsPositionOfTheProblem) {
    // Positions count from zero: the first condition takes 0 to 9, AND stands at 11 to 13, and the
    // unknown column begins at 15.
    EXPECT_NE(ErrorOf("LETTER='b' AND COLOUR='x'").find("(at position 15)"), std::string::npos);
}

TEST_F(FilterTable, FilterErrorIsARuntimeError) {
    // A lone column name is an incomplete condition. Callers that catch only the standard type
    // still receive the error.
    EXPECT_THROW(table.Select("LETTER"), std::runtime_error);
}

TEST_F(FilterTable, MessageForAHugeFilterStaysShort) {
    // The quote is left open on purpose, so the unfinished text runs to the end of the filter.
    std::string filter = "LETTER='" + std::string(100000, 'b');
    std::string message = ErrorOf(filter);
    EXPECT_NE(message.find("never closed"), std::string::npos);
    // The message cannot repeat the whole filter, which alone has more than 100000 characters.
    EXPECT_LT(message.size(), 500u);
}

TEST_F(FilterTable, ParsedFilterCanBeReusedOnEveryRow) {
    // Parsing takes only the table's columns, and the rows come later, one at a time.
    FilterExpression expression = FilterExpression::Parse("LETTER = FIRST AND SHOWN=True", table.Columns());
    EXPECT_EQ(expression.Text(), "LETTER = FIRST AND SHOWN=True");
    std::vector<bool> matches;
    for (int i = 0; i < table.RowCount(); ++i) matches.push_back(expression.Matches(table.Row(i)));
    // "ball" and "x-ray fish" have equal letters but are not shown, and "box" fails both
    // conditions. That leaves "Bag" and "it's".
    EXPECT_EQ(matches, (std::vector<bool>{false, true, false, false, true}));
}

TEST_F(FilterTable, ConditionsSeeValuesWrittenAfterParsing) {
    FilterExpression shown = FilterExpression::Parse("SHOWN=True", table.Columns());
    DataRow ball = table.Row(0);
    // The expression holds no copy of the row's values. The same parsed object gives another
    // answer once the cell has changed.
    EXPECT_FALSE(shown.Matches(ball));
    ball.Set(Shown, true);
    EXPECT_TRUE(shown.Matches(ball));
}

}  // namespace
}  // namespace lg
