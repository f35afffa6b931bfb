#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/table/DataColumn.h"
#include "platform/table/DataRow.h"

namespace lg {

// A small in-memory table: named, typed columns and rows kept in insertion order.
// Rows are never removed one by one, so a DataRow stays valid until the table is cleared.
class DataTable {
  public:
    DataTable() = default;
    // Rows hand out references to their table, so a table is never copied or moved.
    DataTable(const DataTable&) = delete;
    DataTable& operator=(const DataTable&) = delete;

    // Adds a column at the end and returns its position; existing rows get the type's empty value.
    int AddColumn(std::string name, ColumnType type = ColumnType::Text);
    // Changes a column's type; allowed only while the table has no rows.
    void SetColumnType(int column, ColumnType type);
    // The columns in order.
    const std::vector<DataColumn>& Columns() const { return columns; }
    // The number of columns.
    int ColumnCount() const { return static_cast<int>(columns.size()); }
    // The position of the column with exactly this name, or -1.
    int ColumnIndex(std::string_view name) const;

    // Appends a row of empty values ("", 0, false) and returns it.
    DataRow AddRow();
    // The number of rows.
    int RowCount() const { return static_cast<int>(rows.size()); }
    // The row at a position (throws std::out_of_range past the end).
    DataRow Row(int index);

    // The rows matching a filter expression, in table order, or ordered by a column when one is named
    // (text ignoring letter case, ties in table order). A filter outside the language throws FilterError.
    std::vector<DataRow> Select(std::string_view filter,
                                std::optional<std::string_view> sortColumn = std::nullopt);

    // Removes every row and column.
    void Clear();

  private:
    friend class DataRow;
    using Cell = std::variant<std::string, int32_t, bool>;

    static Cell EmptyCell(ColumnType type);
    const Cell& CellAt(int row, int column, ColumnType wanted) const;
    Cell& CellAt(int row, int column, ColumnType wanted);
    const DataColumn& ColumnAt(int column) const;

    std::vector<DataColumn> columns;
    std::vector<std::vector<Cell>> rows;
};

}  // namespace lg
