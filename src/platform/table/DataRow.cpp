/*
 * Passes each read and write of a cell to DataTable::CellAt, which checks the column, the row and
 * the type before it gives out a reference.
 */
#include "platform/table/DataRow.h"

#include "platform/table/DataTable.h"

namespace lg {

std::string DataRow::Text(int column) const {
    // Asking for the column's own type makes the type check pass for any column, so only a wrong
    // column or row throws here.
    const DataTable::Cell& cell = table->CellAt(index, column, table->ColumnAt(column).type);
    if (const auto* text = std::get_if<std::string>(&cell)) return *text;
    if (const auto* number = std::get_if<int32_t>(&cell)) return std::to_string(*number);
    return std::get<bool>(cell) ? "True" : "False";
}

int32_t DataRow::Int(int column) const {
    return std::get<int32_t>(table->CellAt(index, column, ColumnType::Int));
}

bool DataRow::Bool(int column) const {
    return std::get<bool>(table->CellAt(index, column, ColumnType::Bool));
}

void DataRow::Set(int column, std::string_view value) {
    table->CellAt(index, column, ColumnType::Text) = std::string(value);
}

void DataRow::Set(int column, int32_t value) {
    table->CellAt(index, column, ColumnType::Int) = value;
}

void DataRow::Set(int column, bool value) {
    table->CellAt(index, column, ColumnType::Bool) = value;
}

}  // namespace lg
