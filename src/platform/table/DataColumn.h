#pragma once
#include <string>

namespace lg {

// The kinds of value a table column can hold.
enum class ColumnType { Text, Int, Bool };

// One named, typed column of a DataTable.
struct DataColumn {
    std::string name;
    ColumnType type = ColumnType::Text;
};

}  // namespace lg
