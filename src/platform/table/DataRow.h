#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace lg {

class DataTable;

// A handle on one row of a DataTable: reads see the table's current values and writes change the table.
// Columns are addressed by position. A wrong column, a wrong type or a row that is no longer in the table
// throws (std::out_of_range, std::invalid_argument) instead of reading stray memory.
class DataRow {
  public:
    DataRow(DataTable& table, int index) : table(&table), index(index) {}

    // The row's position in its table.
    int Index() const { return index; }
    // A text column's text, an integer column's decimal text, or "True"/"False" for a boolean column.
    std::string Text(int column) const;
    // An integer column's value.
    int32_t Int(int column) const;
    // A boolean column's value.
    bool Bool(int column) const;

    // Writes a text column.
    void Set(int column, std::string_view value);
    // Writes a text column (kept apart so that a literal never turns into a boolean).
    void Set(int column, const char* value) { Set(column, std::string_view(value)); }
    // Writes an integer column.
    void Set(int column, int32_t value);
    // Writes a boolean column.
    void Set(int column, bool value);

    // Two handles are equal when they name the same row of the same table.
    bool operator==(const DataRow& other) const = default;

  private:
    DataTable* table;
    int index;
};

}  // namespace lg
