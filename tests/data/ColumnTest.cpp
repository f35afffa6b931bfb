/*
 * Checks that the Column constants, the names ColumnName gives and the columns DataGen builds all
 * agree, since rows are read by number while filters use names.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/Column.h"
#include "data/DataFeed.h"

namespace lg {
namespace {

TEST(Column, NamesFollowTheTableColumnOrder) {
    DataFeed::ResetRunState();
    DataFeed::DataGen();
    const struct {
        int column;
        const char* name;
    } cases[] = {{Column::Name, "NAME"},
                 {Column::PhonicLetter, "PHONIC_LETTER"},
                 {Column::PhonicLetterIndex, "PHONIC_LETTER_INDEX"},
                 {Column::PhonicPosition, "PHONIC_POSITION"},
                 {Column::StartLetter, "START_LETTER"},
                 {Column::Displayed, "DISPLAYED"}};
    for (const auto& c : cases) {
        EXPECT_EQ(ColumnName(c.column), c.name);
        EXPECT_EQ(DataFeed::data_table.ColumnIndex(c.name), c.column) << c.name;
    }
    // Empties the shared table again, so nothing built here stays for later tests.
    DataFeed::ResetRunState();
}

}  // namespace
}  // namespace lg
