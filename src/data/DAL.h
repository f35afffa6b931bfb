#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/table/DataRow.h"

namespace lg {

// The screens' one way into the phonics table: they describe the words they want with a filter over the
// column names of DataFeed::Attributes. A filter outside the table's language is a mistake in the program:
// it is written to the log and thrown on as FilterError.
class DAL {
  public:
    DAL() = delete;

    // The NAME of every matching row, sorted by name (ignoring letter case).
    static std::vector<std::string> getData_ssr(const std::string& whereClause);
    // All matches in table order when there are at most noOfRows; otherwise noOfRows different matches in
    // random order.
    static std::vector<DataRow> getFixedRandomRows(const std::string& whereClause, int noOfRows);
    // One matching row chosen at random, or none when nothing matches.
    static std::optional<DataRow> getSingleDataRow(const std::string& whereClause);
    // Clears DISPLAYED on every matching row.
    static void ResetMarkedRows(const std::string& whereClause);
    // The matching rows sorted by NAME (ignoring letter case, ties in table order).
    static std::vector<DataRow> getSortedResults(const std::string& whereClause);
};

}  // namespace lg
