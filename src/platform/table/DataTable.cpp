/*
 * Keeps rows as vectors of variant cells, one cell per column in column order, each holding the
 * alternative of its column's type. AddColumn and AddRow keep that true by filling in empty cells,
 * and DataRow reaches the cells through CellAt, which checks position and type first. Select
 * parses the filter against the current columns, tests the rows in order and returns handles on
 * the matches, not copies.
 */
#include "platform/table/DataTable.h"

#include <algorithm>
#include <stdexcept>

#include "platform/table/FilterExpression.h"
#include "platform/table/TextCase.h"

namespace lg {

DataTable::Cell DataTable::EmptyCell(ColumnType type) {
    switch (type) {
        case ColumnType::Int:
            return int32_t{0};
        case ColumnType::Bool:
            return false;
        case ColumnType::Text:
            break;
    }
    return std::string();
}

int DataTable::AddColumn(std::string name, ColumnType type) {
    // Checked before anything changes, so a refused name leaves the table as it was. Names that
    // differ only in letter case count as different.
    if (ColumnIndex(name) >= 0) throw std::invalid_argument("The table already has a column named " + name);
    columns.push_back({std::move(name), type});
    // Each row must stay as long as columns, because CellAt checks a column against columns and
    // then indexes the row with it.
    for (auto& row : rows) row.push_back(EmptyCell(type));
    return ColumnCount() - 1;
}

void DataTable::SetColumnType(int column, ColumnType type) {
    // Called only for its range check.
    ColumnAt(column);
    // Cells already made would still hold the old type's alternative, which no longer matched the
    // column.
    if (!rows.empty())
        throw std::logic_error("The type of column " + columns[column].name +
                               " cannot change once rows exist");
    columns[column].type = type;
}

int DataTable::ColumnIndex(std::string_view name) const {
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name == name) return static_cast<int>(i);
    return -1;
}

DataRow DataTable::AddRow() {
    std::vector<Cell> row;
    row.reserve(columns.size());
    for (const auto& column : columns) row.push_back(EmptyCell(column.type));
    rows.push_back(std::move(row));
    return DataRow(*this, RowCount() - 1);
}

DataRow DataTable::Row(int index) {
    if (index < 0 || index >= RowCount())
        throw std::out_of_range("Row " + std::to_string(index) + " is not in the table");
    return DataRow(*this, index);
}

std::vector<DataRow> DataTable::Select(std::string_view filter, std::optional<std::string_view> sortColumn) {
    // Parsed before the sort column is looked up, so a bad filter is reported first, even for a
    // table without rows.
    FilterExpression expression = FilterExpression::Parse(filter, columns);
    int sortIndex = -1;
    if (sortColumn) {
        sortIndex = ColumnIndex(*sortColumn);
        if (sortIndex < 0)
            throw FilterError("Sort column \"" + std::string(*sortColumn) + "\" is not in the table");
    }

    std::vector<DataRow> matches;
    for (int i = 0; i < RowCount(); ++i) {
        DataRow row(*this, i);
        if (expression.Matches(row)) matches.push_back(row);
    }
    if (sortIndex >= 0) {
        // Cells of one column share a type, so comparing the variants orders numbers and flags by value.
        std::stable_sort(matches.begin(), matches.end(), [&](const DataRow& a, const DataRow& b) {
            const Cell& x = rows[a.Index()][sortIndex];
            const Cell& y = rows[b.Index()][sortIndex];
            if (const auto* text = std::get_if<std::string>(&x))
                return CompareIgnoreCase(*text, std::get<std::string>(y)) < 0;
            return x < y;
        });
    }
    return matches;
}

// A DataRow from before this call throws when used, until a new row takes its index; from then on
// it names that row.
void DataTable::Clear() {
    rows.clear();
    columns.clear();
}

const DataColumn& DataTable::ColumnAt(int column) const {
    if (column < 0 || column >= ColumnCount())
        throw std::out_of_range("Column " + std::to_string(column) + " is not in the table");
    return columns[column];
}

const DataTable::Cell& DataTable::CellAt(int row, int column, ColumnType wanted) const {
    // The column is checked before the row, so a handle used after Clear reports the column first.
    const DataColumn& info = ColumnAt(column);
    if (row < 0 || row >= RowCount())
        throw std::out_of_range("Row " + std::to_string(row) + " is no longer in the table");
    if (info.type != wanted)
        throw std::invalid_argument("Column " + info.name + " holds " + ColumnTypeName(info.type) +
                                    " values, not " + ColumnTypeName(wanted));
    return rows[row][column];
}

DataTable::Cell& DataTable::CellAt(int row, int column, ColumnType wanted) {
    return const_cast<Cell&>(static_cast<const DataTable&>(*this).CellAt(row, column, wanted));
}

}  // namespace lg
