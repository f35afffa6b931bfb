#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

struct sqlite3;

namespace lg {

// One answer of an activity, as it was judged.
struct AnswerRecord {
    int64_t time = 0;  // milliseconds since 1970, UTC
    int child = 0;
    std::string activity;
    std::string letter;  // the letter the answer was about, small
    std::string word;    // the picture word involved, or empty
    bool right = false;
    bool helped = false;  // help had been given in the turn before the answer
};

// A child who plays: a picture (an animal, which is also the name grown-ups see) and the letters to practise.
struct ChildProfile {
    int id = 0;
    std::string animal;
    int letterGroups = 0;  // 0: all 26 letters; n: the first n groups of the teaching order
};

// How well a letter is known, over its most recent answers.
struct LetterStanding {
    std::string letter;
    int tries = 0;
    int right = 0;

    enum class Level { NotTried, Begun, Practise, Known };
    // Known: three tries or more and at least four in five right; Practise: fewer than four in five right;
    // Begun: right so far, but too few tries to tell.
    Level Standing() const;
};

struct MissedWord {
    std::string word;
    int misses = 0;
};

// What one child did in one activity, over every visit.
struct ActivityTotals {
    std::string activity;  // the activity's scene name
    int answers = 0;
    int right = 0;
    double minutes = 0.0;
};

struct DayMinutes {
    std::string day;  // YYYY-MM-DD, local time
    double minutes = 0.0;
};

// The children's progress in one SQLite database: every answer and every visit of an activity, and the
// children's profiles. Writes are queued and done by a thread of the store's own, each batch in one
// transaction, so that a frame never waits for the disk; the database is in WAL mode, so that a program
// killed at any moment leaves every committed answer readable. A file that does not open as a database of
// this game is logged, renamed aside and replaced by a fresh one. Reads go through a second connection and
// see the answers committed before they start. An empty path keeps everything in memory.
class ProgressStore {
  public:
    // The schema's version: 1 kept answers, visits and children; 2 added each child's letters to practise.
    static constexpr int kSchemaVersion = 2;
    static constexpr int kMaxChildren = 6;
    // The answers per letter that tell how well it is known.
    static constexpr int kRecentAnswers = 20;
    // The animals a profile can be, in the order new profiles take them.
    static const std::vector<std::string>& Animals();

    explicit ProgressStore(const std::string& path);
    // Writes what is still queued, then closes.
    ~ProgressStore();
    ProgressStore(const ProgressStore&) = delete;
    ProgressStore& operator=(const ProgressStore&) = delete;

    // $XDG_DATA_HOME/FOLDER/progress.db, else $HOME/.local/share/FOLDER/progress.db (empty when neither is
    // set), where FOLDER is the game's own folder name.
    static std::string DefaultPath(std::string_view folder);
    // Brings a database's schema from its version up to target, one step at a time; false on an error.
    static bool Migrate(sqlite3* db, int target);

    // The file in use (empty when in memory) and where a damaged file was put aside at opening (or empty).
    const std::string& Path() const { return path; }
    const std::string& SetAsidePath() const { return setAside; }

    // Queued writes.
    void Record(const AnswerRecord& answer);
    // Starts a visit of an activity; the visit lasts until ExtendVisit's or EndVisit's time.
    void BeginVisit(int child, const std::string& activity, int64_t time);
    void ExtendVisit(int64_t time);
    void EndVisit(int64_t time);
    // Forgets a child's answers and visits.
    void ResetChild(int child);
    // Forgets a child altogether: answers, visits and the profile, whose animal is free again.
    void RemoveChild(int child);
    void SetLetterGroups(int child, int groups);
    // Waits until everything queued has been written.
    void Flush();
    // Lines the writer could not write, since the last call (for the log, which is the main thread's).
    std::vector<std::string> TakeErrors();

    // Adds a profile with the next free animal and returns it (written at once); id 0 when six exist.
    ChildProfile AddChild();
    // The profiles in the order they were made; a store with none gets its first one here.
    std::vector<ChildProfile> Children();

    // Reads, on the calling thread.
    // Runs several reads on one snapshot of the database, so that they agree with one another.
    void Snapshot(const std::function<void()>& reads);
    // The 26 letters in letter order, over each letter's last kRecentAnswers answers.
    std::vector<LetterStanding> Letters(int child);
    // The words missed most often, most first (ties in word order).
    std::vector<MissedWord> MostMissed(int child, int count);
    // Minutes played on each of the last `days` days up to the day of `now`, oldest first.
    std::vector<DayMinutes> MinutesByDay(int child, int64_t now, int days);
    // Every minute played.
    double MinutesPlayed(int child);
    // Answers and minutes per activity the child has answered in or visited, in activity name order.
    std::vector<ActivityTotals> Activities(int child);
    // Every answer, oldest first (child 0: every child's).
    std::vector<AnswerRecord> Answers(int child);
    int SchemaVersion();

  private:
    using Job = std::function<void(sqlite3*)>;
    enum class OpenResult { Ok, Damaged, Newer };

    OpenResult OpenFile();
    void OpenMemory();
    void SetAside();
    void Queue(Job job);
    void WriterLoop();
    void Fail(const std::string& what);

    std::string path;
    std::string setAside;
    sqlite3* writer = nullptr;
    sqlite3* reader = nullptr;  // the writer's own connection when in memory

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::vector<Job> jobs;
    std::vector<std::string> errors;
    bool busy = false;
    bool stopping = false;
    int64_t openVisit = 0;  // the writer's visit row, or 0
    std::thread thread;
};

}  // namespace lg
