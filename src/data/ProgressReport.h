#pragma once
#include <string>

namespace lg {

class ProgressStore;

// What a grown-up takes away from the store: a plain-text summary per child (answers, minutes played, the
// letters known and those to practise, the words most missed, and each activity's answers and minutes) and
// every answer as CSV for a spreadsheet.
class ProgressReport {
  public:
    ProgressReport() = delete;

    // The summary of every child, or of the one whose animal is `child`; false when no child has that name.
    static bool Text(ProgressStore& store, const std::string& child, std::string& text);
    // Every answer (of one child, or of all when empty), one line each under a header, times in UTC. A file
    // that cannot be written whole is removed, and why says what went wrong.
    static bool WriteCsv(ProgressStore& store, const std::string& child, const std::string& file,
                         std::string& why);
    // A time of the store as YYYY-MM-DDTHH:MM:SS.mmmZ.
    static std::string IsoTime(int64_t millis);
};

}  // namespace lg
