#pragma once
#include <sqlite3.h>

#include <cstdint>
#include <string>

#include "data/ProgressStore.h"

namespace lg {

// An answer of the Guess activity, as tests seed the progress store with it.
inline AnswerRecord MakeAnswer(int child, const std::string& letter, const std::string& word, bool right,
                               int64_t time = 1000) {
    AnswerRecord answer;
    answer.time = time;
    answer.child = child;
    answer.activity = "Guess_DB";
    answer.letter = letter;
    answer.word = word;
    answer.right = right;
    return answer;
}

// One value of a query on a progress file, read with a connection of the test's own ("(no database)" or
// "(error)" when it cannot be read).
inline std::string QueryValue(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string value = "(no database)";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        value = "(error)";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            value = text ? reinterpret_cast<const char*>(text) : "";
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return value;
}

}  // namespace lg
