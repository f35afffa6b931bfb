/*
 * Answers the screens' queries on the phonics table by running each filter through one Select
 * helper and then shaping the rows it returns. Random picks draw from the full match list through
 * the shared Random, while the name list goes through the sorted query. Clearing DISPLAYED changes
 * the same table the other queries read.
 */
#include "data/DAL.h"

#include <optional>
#include <string_view>

#include "data/Column.h"
#include "data/DataFeed.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/table/FilterExpression.h"

namespace lg {
namespace {

// Runs every query, so that a broken filter reaches the developer log even where a caller catches it.
std::vector<DataRow> Select(const std::string& whereClause, std::optional<std::string_view> sortColumn = {}) {
    try {
        return DataFeed::data_table.Select(whereClause, sortColumn);
    } catch (const FilterError& error) {
        Log::Write(std::string("DAL: ") + error.what());
        throw;
    }
}

}  // namespace

std::vector<std::string> DAL::getData_ssr(const std::string& whereClause) {
    std::vector<std::string> names;
    for (const DataRow& row : getSortedResults(whereClause)) names.push_back(row.Text(Column::Name));
    return names;
}

std::vector<DataRow> DAL::getFixedRandomRows(const std::string& whereClause, int noOfRows) {
    std::vector<DataRow> matches = Select(whereClause);
    if (noOfRows >= static_cast<int>(matches.size())) return matches;
    std::vector<DataRow> result;
    // Draws without replacement: erasing each picked row keeps it from coming up twice, and since
    // noOfRows is below the match count here, the list cannot run dry.
    for (int n = 0; n < noOfRows; ++n) {
        int at = Random::Range(0, static_cast<int>(matches.size()));
        result.push_back(matches[at]);
        matches.erase(matches.begin() + at);
    }
    return result;
}

std::optional<DataRow> DAL::getSingleDataRow(const std::string& whereClause) {
    std::vector<DataRow> matches = Select(whereClause);
    // Checked first, because the draw below needs at least one row to index.
    if (matches.empty()) return std::nullopt;
    return matches[Random::Range(0, static_cast<int>(matches.size()))];
}

void DAL::ResetMarkedRows(const std::string& whereClause) {
    for (DataRow& row : Select(whereClause)) row.Set(Column::Displayed, false);
}

std::vector<DataRow> DAL::getSortedResults(const std::string& whereClause) {
    return Select(whereClause, ColumnName(Column::Name));
}

}  // namespace lg
