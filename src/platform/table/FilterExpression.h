#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/table/DataColumn.h"
#include "platform/table/DataRow.h"

namespace lg {

// A filter that is not in the table's filter language; the message quotes the filter and says what is wrong.
class FilterError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A row condition parsed from text. The language is small on purpose, just what the screens write:
//   condition [AND condition]...
//   condition:  COLUMN = 12 | COLUMN = 'text' | COLUMN = OTHER_COLUMN | COLUMN = True
//               | COLUMN NOT IN ('text', 'text', ...)
// Keywords and True/False in any letter case, column names exactly; text equality ignores letter case.
class FilterExpression {
  public:
    // Parses a filter against the columns it will be evaluated on; throws FilterError when it is not valid.
    static FilterExpression Parse(std::string_view text, const std::vector<DataColumn>& columns);
    // True when the row meets every condition.
    bool Matches(const DataRow& row) const;
    // The filter as it was written.
    const std::string& Text() const { return text; }

  private:
    friend class FilterParser;

    enum class Test { EqualsText, EqualsInt, EqualsBool, EqualsColumn, NotInTexts };
    struct Condition {
        Test test = Test::EqualsText;
        int column = 0;
        ColumnType type = ColumnType::Text;
        int otherColumn = 0;
        std::string text;
        int32_t number = 0;
        bool flag = false;
        std::vector<std::string> list;
    };

    bool Meets(const Condition& condition, const DataRow& row) const;

    std::string text;
    std::vector<Condition> conditions;
};

}  // namespace lg
