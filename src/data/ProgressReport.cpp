/*
 * Turns the stored answers into a readable summary or a CSV file. Both paths gather their data
 * inside one store.Snapshot call and build the output in memory; Text hands it back through its
 * argument, while WriteCsv passes it to WriteWholeFile once the snapshot call has returned.
 * Children are picked by animal name, and an empty name picks all of them.
 */
#include "data/ProgressReport.h"

#include <cinttypes>
#include <cstdio>
#include <ctime>
#include <map>
#include <sstream>
#include <vector>

#include "data/ProgressStore.h"
#include "platform/OutputFile.h"

namespace lg {
namespace {

// An empty list reads "none"; otherwise a space goes before each letter but the first, so s and a
// give "s a".
std::string Joined(const std::vector<std::string>& letters) {
    if (letters.empty()) return "none";
    std::string text;
    for (const std::string& letter : letters) text += (text.empty() ? "" : " ") + letter;
    return text;
}

// A CSV field, quoted when it holds a comma, a quote or a line break.
std::string Field(const std::string& text) {
    if (text.find_first_of(",\"\n\r") == std::string::npos) return text;
    std::string quoted = "\"";
    // A quote inside the field is doubled, so a"b comes out as "a""b".
    for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

void Summarise(ProgressStore& store, const ChildProfile& child, std::string& text) {
    std::vector<AnswerRecord> answers = store.Answers(child.id);
    int right = 0;
    for (const AnswerRecord& answer : answers) right += answer.right ? 1 : 0;
    // Indexing this map further down creates an empty list for a level without letters, which
    // Joined then prints as "none".
    std::map<LetterStanding::Level, std::vector<std::string>> byLevel;
    for (const LetterStanding& letter : store.Letters(child.id))
        byLevel[letter.Standing()].push_back(letter.letter);
    std::string missed;
    for (const MissedWord& word : store.MostMissed(child.id, 5))
        missed += (missed.empty() ? "" : ", ") + word.word + " (" + std::to_string(word.misses) + ")";

    // One buffer serves the total and then each activity's minutes, so its text must be appended
    // before the next snprintf overwrites it.
    char minutes[32];
    std::snprintf(minutes, sizeof minutes, "%.1f", store.MinutesPlayed(child.id));
    using Level = LetterStanding::Level;
    text += child.animal + "\n";
    text += "  answers: " + std::to_string(answers.size()) + " (" + std::to_string(right) + " right)\n";
    text += "  minutes played: " + std::string(minutes) + "\n";
    text += "  letters known: " + Joined(byLevel[Level::Known]) + "\n";
    text += "  letters to practise: " + Joined(byLevel[Level::Practise]) + "\n";
    text += "  letters begun: " + Joined(byLevel[Level::Begun]) + "\n";
    text += "  letters not tried yet: " + Joined(byLevel[Level::NotTried]) + "\n";
    text += "  words most missed: " + (missed.empty() ? std::string("none") : missed) + "\n";
    std::vector<ActivityTotals> activities = store.Activities(child.id);
    if (!activities.empty()) text += "  by activity:\n";
    for (const ActivityTotals& activity : activities) {
        std::snprintf(minutes, sizeof minutes, "%.1f", activity.minutes);
        text += "    " + activity.activity + ": " + std::to_string(activity.answers) +
                (activity.answers == 1 ? " answer (" : " answers (") + std::to_string(activity.right) +
                " right), " + minutes + " minutes\n";
    }
}

}  // namespace

std::string ProgressReport::IsoTime(int64_t millis) {
    std::time_t seconds = static_cast<std::time_t>(millis / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[80];
    // tm counts years from 1900 and months from 0, hence the two additions. 1500 ms splits into 1
    // second and a remainder of 500, so the text ends in 00:00:01.500Z.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>(millis % 1000));
    return text;
}

bool ProgressReport::Text(ProgressStore& store, const std::string& child, std::string& text) {
    bool found = false;
    text.clear();
    store.Children();  // a new store gets its first child before the snapshot starts
    store.Snapshot([&] {
        for (const ChildProfile& profile : store.Children()) {
            if (!child.empty() && profile.animal != child) continue;
            // found is still false at the first match, so the blank line goes only between
            // summaries.
            if (found) text += "\n";
            Summarise(store, profile, text);
            found = true;
        }
    });
    return found;
}

bool ProgressReport::WriteCsv(ProgressStore& store, const std::string& child, const std::string& file,
                              std::string& why) {
    std::ostringstream out;
    // The column order here must match the order of the fields written below.
    out << "time,child,activity,letter,word,right,helped\n";
    store.Snapshot([&] {
        std::map<int, std::string> names;
        for (const ChildProfile& profile : store.Children()) names[profile.id] = profile.animal;
        for (const AnswerRecord& answer : store.Answers(0)) {
            // An answer whose child id is not among the children gets an empty name here, so it is
            // written only when no particular child was asked for.
            const std::string& name = names[answer.child];
            if (!child.empty() && name != child) continue;
            out << IsoTime(answer.time) << ',' << Field(name) << ',' << Field(answer.activity) << ','
                << Field(answer.letter) << ',' << Field(answer.word) << ',' << (answer.right ? 1 : 0) << ','
                << (answer.helped ? 1 : 0) << '\n';
        }
    });
    // A child name that matches nobody still leads to a file, holding just the header; the result
    // reports the writing alone.
    return WriteWholeFile(file, out.str(), why);
}

}  // namespace lg
