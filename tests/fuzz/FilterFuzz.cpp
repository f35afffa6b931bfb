// Throws arbitrary text at the filter parser: anything that is not a filter must come back as FilterError,
// never as a crash, a hang or undefined behaviour. Built apart from CMake, with clang's libFuzzer.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/table/DataTable.h"
#include "platform/table/FilterExpression.h"

namespace {

// The phonics table's columns with a few rows, so that accepted filters are evaluated too.
lg::DataTable& Table() {
    static lg::DataTable* table = [] {
        auto* t = new lg::DataTable();
        t->AddColumn("NAME");
        t->AddColumn("PHONIC_LETTER");
        t->AddColumn("PHONIC_LETTER_INDEX", lg::ColumnType::Int);
        t->AddColumn("PHONIC_POSITION", lg::ColumnType::Int);
        t->AddColumn("START_LETTER");
        t->AddColumn("DISPLAYED", lg::ColumnType::Bool);
        struct Word {
            const char* name;
            const char* letter;
            int index;
            int position;
            bool displayed;
        };
        for (const Word& w : {Word{"ball", "b", 1, 0, false}, Word{"box", "x", 23, 2, true},
                              Word{"x-ray fish", "x", 23, 0, false}, Word{"", "", -1, 99, true}}) {
            lg::DataRow row = t->AddRow();
            row.Set(0, w.name);
            row.Set(1, w.letter);
            row.Set(2, w.index);
            row.Set(3, w.position);
            row.Set(4, std::string_view(w.name).substr(0, w.name[0] ? 1 : 0));
            row.Set(5, w.displayed);
        }
        return t;
    }();
    return *table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    lg::DataTable& table = Table();
    try {
        lg::FilterExpression expression = lg::FilterExpression::Parse(text, table.Columns());
        for (int i = 0; i < table.RowCount(); ++i) expression.Matches(table.Row(i));
        table.Select(text, "NAME");
    } catch (const lg::FilterError&) {
    }
    return 0;
}
