#pragma once
#include <string>

namespace lg {

// The kinds of value a table column can hold.
enum class ColumnType { Text, Int, Bool };

// The kind's name in messages: "text", "integer" or "boolean".
inline const char* ColumnTypeName(ColumnType type) {
    switch (type) {
        case ColumnType::Text:
            return "text";
        case ColumnType::Int:
            return "integer";
        case ColumnType::Bool:
            return "boolean";
    }
    return "unknown";
}

// One named, typed column of a DataTable.
struct DataColumn {
    std::string name;
    ColumnType type = ColumnType::Text;
};

}  // namespace lg
