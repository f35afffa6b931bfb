#pragma once
#include <string>

#include "data/DataFeed.h"

namespace lg {

// The phonics table's columns by position, in the order DataFeed::Attributes names them.
namespace Column {
enum : int { Name, PhonicLetter, PhonicLetterIndex, PhonicPosition, StartLetter, Displayed };
}  // namespace Column

// A column's name as filters write it ("PHONIC_LETTER" for Column::PhonicLetter).
inline const std::string& ColumnName(int column) {
    return DataFeed::Attributes[static_cast<size_t>(column)];
}

}  // namespace lg
