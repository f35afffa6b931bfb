/*
 * Keeps answers, visits and child profiles in SQLite, with one thread that writes and callers that
 * read. A write is a closure: Queue stores it under the mutex, WriterLoop takes the whole queue
 * and runs it on the writer connection inside one transaction, and Fail collects what went wrong
 * until TakeErrors fetches it. Reads run on the caller's thread through the reader connection, so
 * a caller can count on seeing its own write only after Flush. The constructor settles both
 * connections, by migrating, setting a damaged file aside or falling back to memory, before the
 * writer thread starts.
 */
#include "data/ProgressStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>

#include "data/DataFeed.h"
#include "platform/Log.h"
#include "platform/UserPath.h"

namespace lg {
namespace {

// Each step takes the schema from the version before it to its own.
const std::vector<const char*> kMigrations = {
    // 1: children, answers and visits.
    "CREATE TABLE children (id INTEGER PRIMARY KEY, animal TEXT NOT NULL UNIQUE, created INTEGER NOT NULL);"
    "CREATE TABLE answers (id INTEGER PRIMARY KEY, time INTEGER NOT NULL, child INTEGER NOT NULL,"
    " activity TEXT NOT NULL, letter TEXT NOT NULL, word TEXT NOT NULL, right INTEGER NOT NULL,"
    " helped INTEGER NOT NULL);"
    "CREATE TABLE visits (id INTEGER PRIMARY KEY, child INTEGER NOT NULL, activity TEXT NOT NULL,"
    " start INTEGER NOT NULL, end INTEGER NOT NULL);",
    // 2: the letters each child practises, and an index for the letter standings.
    "ALTER TABLE children ADD COLUMN letter_groups INTEGER NOT NULL DEFAULT 0;"
    "CREATE INDEX answers_by_letter ON answers (child, letter, id);",
};

// One prepared statement, finalised with its scope.
class Statement {
  public:
    // When the SQL does not compile, the statement stays null, and Next and Run then answer false,
    // so callers need no separate check after construction.
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &statement, nullptr); }
    ~Statement() { sqlite3_finalize(statement); }
    // A copy would finalise the same handle a second time.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Makes the statement ready to run again with new values.
    void Reset() {
        sqlite3_reset(statement);
        // A reset alone keeps the old values, so they are cleared as well and a parameter left
        // unbound reads as NULL.
        sqlite3_clear_bindings(statement);
    }
    // Parameter positions count from 1, while the column numbers of Int, Real and Text count from
    // 0.
    Statement& Bind(int at, int64_t value) {
        sqlite3_bind_int64(statement, at, value);
        return *this;
    }
    Statement& Bind(int at, const std::string& value) {
        // SQLITE_TRANSIENT makes SQLite take its own copy, so the string may go away before the
        // statement runs.
        sqlite3_bind_text(statement, at, value.c_str(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        return *this;
    }
    // Steps once: true while there is a row.
    bool Next() { return statement && sqlite3_step(statement) == SQLITE_ROW; }
    // Steps to the end: true when the statement ran without an error.
    bool Run() {
        if (!statement) return false;
        int result = sqlite3_step(statement);
        while (result == SQLITE_ROW) result = sqlite3_step(statement);
        return result == SQLITE_DONE;
    }
    int64_t Int(int column) const { return sqlite3_column_int64(statement, column); }
    double Real(int column) const { return sqlite3_column_double(statement, column); }
    std::string Text(int column) const {
        const unsigned char* text = sqlite3_column_text(statement, column);
        // SQLite hands back a null pointer for a NULL column; it becomes an empty string, since a
        // std::string cannot be built from null.
        return text ? reinterpret_cast<const char*>(text) : "";
    }

  private:
    sqlite3_stmt* statement = nullptr;
};

// Runs several statements separated by semicolons and stops at the first that fails. Migrate
// builds on this: after an error the COMMIT at the end of its text is not reached.
bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string LastError(sqlite3* db) {
    return db ? sqlite3_errmsg(db) : "no database";
}

// A new database answers 0, which makes Migrate begin with the first step; -1 means that the
// version could not be read.
int UserVersion(sqlite3* db) {
    Statement version(db, "PRAGMA user_version");
    return version.Next() ? static_cast<int>(version.Int(0)) : -1;
}

int64_t NowMillis() {
    // The clock gives whole seconds; they are scaled to the milliseconds that the other times in
    // the database use.
    return static_cast<int64_t>(std::time(nullptr)) * 1000;
}

}  // namespace

LetterStanding::Level LetterStanding::Standing() const {
    if (tries == 0) return Level::NotTried;
    // Compares right / tries with 4 / 5 in whole numbers: 3 of 4 gives 15 < 16, so Practise; 4 of
    // 5 gives 20 < 20, which is false, so Known; 2 of 2 passes too but has too few tries, so
    // Begun.
    if (right * 5 < tries * 4) return Level::Practise;
    return tries >= 3 ? Level::Known : Level::Begun;
}

const std::vector<std::string>& ProgressStore::Animals() {
    // The order matters: Children gives the first animal to the first profile, and AddChild tries
    // them from the front. The length of this list is also what limits the number of profiles.
    static const std::vector<std::string> animals = {"cat", "dog", "fox", "lion", "rabbit", "elephant"};
    return animals;
}

std::string ProgressStore::DefaultPath(std::string_view folder) {
    return UserPath("XDG_DATA_HOME", ".local/share", folder, "progress.db");
}

bool ProgressStore::Migrate(sqlite3* db, int target) {
    int version = UserVersion(db);
    // Refusing a target beyond the last step keeps the index below in range. A database already at
    // or past the target is left as it is and counts as a success.
    if (version < 0 || target > static_cast<int>(kMigrations.size())) return false;
    while (version < target) {
        // Each step and its version number land together or not at all.
        std::string step = std::string("BEGIN IMMEDIATE;") + kMigrations[static_cast<size_t>(version)] +
                           "PRAGMA user_version=" + std::to_string(version + 1) + ";COMMIT;";
        if (!Exec(db, step.c_str())) {
            // The failed step may have left its transaction open, which would make a later BEGIN
            // on this connection fail.
            Exec(db, "ROLLBACK");
            return false;
        }
        ++version;
    }
    return true;
}

ProgressStore::ProgressStore(const std::string& file) : path(file) {
    if (path.empty()) {
        OpenMemory();
    } else {
        OpenResult result = OpenFile();
        // After SetAside the path is free, so the second OpenFile creates a fresh database there.
        // It is tried just once more; a second failure ends in memory.
        if (result == OpenResult::Damaged) {
            SetAside();
            result = OpenFile();
        }
        if (result == OpenResult::Newer) {
            Log::Write("Progress: " + path +
                       " was written by a newer game; this run keeps its answers in memory");
            OpenMemory();
        } else if (result != OpenResult::Ok) {
            Log::Write("Progress: cannot open " + path + " (" + LastError(writer) +
                       "); this run keeps its answers in memory");
            OpenMemory();
        }
    }
    // The thread starts last, because its loop uses the writer connection, which the opening code
    // above may close and replace several times.
    thread = std::thread([this] { WriterLoop(); });
}

ProgressStore::~ProgressStore() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    // WriterLoop leaves only when its queue is empty, so joining first lets the remaining jobs
    // finish before their connection is closed.
    thread.join();
    // In memory both pointers are the same connection, which must be closed once.
    if (reader != writer) sqlite3_close(reader);
    sqlite3_close(writer);
}

ProgressStore::OpenResult ProgressStore::OpenFile() {
    sqlite3_close(writer);
    sqlite3_close(reader);
    writer = reader = nullptr;
    std::error_code error;
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, error);
    // Both connections are opened with these flags: a missing file is created, and SQLite
    // serialises calls made on one connection from different threads.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(path.c_str(), &writer, flags, nullptr) != SQLITE_OK) return OpenResult::Damaged;
    sqlite3_busy_timeout(writer, 5000);
    // A file that is no database, or one whose pages do not hold together, is damaged.
    {
        // A sound file gives the single row "ok". The inner scope finalises the check and so ends
        // its read before the journal mode is changed below.
        Statement check(writer, "PRAGMA quick_check");
        if (!check.Next() || check.Text(0) != "ok") return OpenResult::Damaged;
    }
    int version = UserVersion(writer);
    // Comes before the journal mode and the schema are touched, so a file with a higher version
    // keeps both.
    if (version > kSchemaVersion) return OpenResult::Newer;
    if (!Exec(writer, "PRAGMA journal_mode=WAL") || !Exec(writer, "PRAGMA synchronous=NORMAL"))
        return OpenResult::Damaged;
    if (!Migrate(writer, kSchemaVersion)) return OpenResult::Damaged;
    // The reader is opened after the migration, so it finds the finished schema from its first
    // query on.
    if (sqlite3_open_v2(path.c_str(), &reader, flags, nullptr) != SQLITE_OK) return OpenResult::Damaged;
    sqlite3_busy_timeout(reader, 5000);
    return OpenResult::Ok;
}

void ProgressStore::OpenMemory() {
    sqlite3_close(writer);
    sqlite3_close(reader);
    sqlite3_open_v2(":memory:", &writer, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr);
    Migrate(writer, kSchemaVersion);
    // Opening ":memory:" a second time would give another, empty database, so reads have to share
    // the writer's connection.
    reader = writer;
}

void ProgressStore::SetAside() {
    // Both connections are closed before the rename, so that neither goes on using the file under
    // its new name.
    sqlite3_close(writer);
    sqlite3_close(reader);
    writer = reader = nullptr;
    // The damaged file keeps its name with the time it was found, so that nothing is ever overwritten.
    std::string stamp = std::to_string(std::time(nullptr));
    std::error_code error;
    for (int n = 0; n < 100; ++n) {
        // The first try has no suffix, the next ones add -1, -2 and so on, for files set aside
        // within the same second.
        setAside = path + ".damaged-" + stamp + (n ? "-" + std::to_string(n) : "");
        if (!std::filesystem::exists(setAside, error)) break;
    }
    std::filesystem::rename(path, setAside, error);
    if (error) {
        Log::Write("Progress: " + path + " is damaged and cannot be moved aside (" + error.message() + ")");
        // An empty setAside tells callers of SetAsidePath that nothing was moved.
        setAside.clear();
        return;
    }
    // SQLite finds these two by the database's name, so left behind they would lie beside the
    // fresh database as if they were its own. They may be gone already, as closing can remove
    // them.
    for (const char* part : {"-wal", "-shm"}) {
        std::error_code ignored;
        if (std::filesystem::exists(path + part, ignored))
            std::filesystem::rename(path + part, setAside + part, ignored);
    }
    Log::Write("Progress: " + path + " was damaged; it was set aside as " + setAside + " and a new one made");
}

void ProgressStore::Queue(Job job) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        jobs.push_back(std::move(job));
    }
    // Notified after the lock is released, so the woken writer does not have to wait for the mutex
    // straight away.
    wake.notify_one();
}

void ProgressStore::WriterLoop() {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return stopping || !jobs.empty(); });
        // An empty queue here means that stopping is set; jobs queued before the stop are still
        // written first.
        if (jobs.empty()) break;
        std::vector<Job> batch;
        // Taking the whole queue at once lets the jobs run without the lock, so other threads can
        // go on queueing during a slow write.
        batch.swap(jobs);
        // The queue already looks empty while the batch runs; busy is what keeps Flush waiting
        // until the commit is done.
        busy = true;
        lock.unlock();
        // If the transaction cannot begin, the jobs still run, each statement then committing by
        // itself, and the COMMIT is skipped.
        bool began = Exec(writer, "BEGIN IMMEDIATE");
        for (Job& job : batch) job(writer);
        if (began && !Exec(writer, "COMMIT")) {
            // Reported before the ROLLBACK, which would replace the error message that LastError
            // reads.
            Fail("a batch of " + std::to_string(batch.size()) + " writes was lost");
            Exec(writer, "ROLLBACK");
        }
        lock.lock();
        busy = false;
        idle.notify_all();
    }
}

// Takes the mutex itself, so it must be called without it; the jobs and WriterLoop call it while
// the lock is released.
void ProgressStore::Fail(const std::string& what) {
    std::string line = "Progress: " + what + " (" + LastError(writer) + ")";
    std::lock_guard<std::mutex> lock(mutex);
    // Keeps the first 20 lines at most, so that repeated failures cannot grow the list while
    // nobody takes it.
    if (errors.size() < 20) errors.push_back(std::move(line));
}

std::vector<std::string> ProgressStore::TakeErrors() {
    std::lock_guard<std::mutex> lock(mutex);
    std::vector<std::string> taken;
    taken.swap(errors);
    return taken;
}

void ProgressStore::Flush() {
    std::unique_lock<std::mutex> lock(mutex);
    // Must not be called from within a job: busy stays true until that job returns, so the wait
    // would never end.
    idle.wait(lock, [this] { return jobs.empty() && !busy; });
}

void ProgressStore::Record(const AnswerRecord& answer) {
    // The answer is captured by value, because the job runs after the caller's reference may have
    // ended.
    Queue([this, answer](sqlite3* db) {
        Statement insert(db,
                         "INSERT INTO answers (time, child, activity, letter, word, right, helped)"
                         " VALUES (?, ?, ?, ?, ?, ?, ?)");
        insert.Bind(1, answer.time).Bind(2, answer.child).Bind(3, answer.activity).Bind(4, answer.letter);
        insert.Bind(5, answer.word).Bind(6, answer.right ? 1 : 0).Bind(7, answer.helped ? 1 : 0);
        if (!insert.Run()) Fail("an answer was not written");
    });
}

void ProgressStore::BeginVisit(int child, const std::string& activity, int64_t time) {
    Queue([this, child, activity, time](sqlite3* db) {
        Statement insert(db, "INSERT INTO visits (child, activity, start, end) VALUES (?, ?, ?, ?)");
        // The end starts out equal to the start, so a visit that is never extended counts as zero
        // minutes.
        insert.Bind(1, child).Bind(2, activity).Bind(3, time).Bind(4, time);
        // openVisit is touched only inside jobs, which run one after another on the writer thread,
        // so it needs no lock. Row ids given by SQLite start at 1 here, which leaves 0 free for
        // "none".
        openVisit = insert.Run() ? sqlite3_last_insert_rowid(db) : 0;
        if (!openVisit) Fail("a visit was not written");
    });
}

void ProgressStore::ExtendVisit(int64_t time) {
    Queue([this, time](sqlite3* db) {
        if (!openVisit) return;
        // A visit's end never moves back: with 5000 stored, a time of 4000 leaves 5000.
        Statement update(db, "UPDATE visits SET end = max(end, ?) WHERE id = ?");
        if (!update.Bind(1, time).Bind(2, openVisit).Run()) Fail("a visit's end was not written");
    });
}

void ProgressStore::EndVisit(int64_t time) {
    ExtendVisit(time);
    // A separate job behind the last extension; the queue keeps their order, so the row still gets
    // its end time before it is let go.
    Queue([this](sqlite3*) { openVisit = 0; });
}

// Deletes a child's answers and visits, but for the visit going on.
static bool ForgetPlay(sqlite3* db, int child, int64_t keepVisit) {
    Statement answers(db, "DELETE FROM answers WHERE child = ?");
    // The row of the open visit has to survive so that later ExtendVisit jobs find it. With
    // keepVisit 0 no row is spared.
    Statement visits(db, "DELETE FROM visits WHERE child = ? AND id != ?");
    return answers.Bind(1, child).Run() && visits.Bind(1, child).Bind(2, keepVisit).Run();
}

void ProgressStore::ResetChild(int child) {
    Queue([this, child](sqlite3* db) {
        // openVisit is read when the job runs, so visits begun or ended by jobs queued earlier are
        // taken into account.
        if (!ForgetPlay(db, child, openVisit)) Fail("a child's progress was not cleared");
    });
}

void ProgressStore::RemoveChild(int child) {
    Queue([this, child](sqlite3* db) {
        Statement profile(db, "DELETE FROM children WHERE id = ?");
        // The profile is deleted only after the answers and visits are, so a failure there leaves
        // the child in the list.
        if (!ForgetPlay(db, child, openVisit) || !profile.Bind(1, child).Run())
            Fail("a child was not removed");
    });
}

void ProgressStore::SetLetterGroups(int child, int groups) {
    Queue([this, child, groups](sqlite3* db) {
        Statement update(db, "UPDATE children SET letter_groups = ? WHERE id = ?");
        if (!update.Bind(1, groups).Bind(2, child).Run()) Fail("a child's letters were not written");
    });
}

ChildProfile ProgressStore::AddChild() {
    ChildProfile added;
    // The job writes into a local of the caller by reference, which holds only because Flush below
    // waits for the job before the function returns.
    Queue([this, &added](sqlite3* db) {
        for (const std::string& animal : Animals()) {
            // The animal column is UNIQUE, so a taken animal is skipped without an error and
            // changes no row. With cat and dog in use, the third insert succeeds and the child is
            // a fox; when all are taken, the id stays 0.
            Statement insert(db, "INSERT OR IGNORE INTO children (animal, created) VALUES (?, ?)");
            if (!insert.Bind(1, animal).Bind(2, NowMillis()).Run()) {
                Fail("a child was not added");
                return;
            }
            if (sqlite3_changes(db) > 0) {
                added.id = static_cast<int>(sqlite3_last_insert_rowid(db));
                added.animal = animal;
                return;
            }
        }
    });
    Flush();
    return added;
}

std::vector<ChildProfile> ProgressStore::Children() {
    std::vector<ChildProfile> children;
    auto read = [&] {
        children.clear();
        Statement select(reader, "SELECT id, animal, letter_groups FROM children ORDER BY id");
        while (select.Next())
            children.push_back(
                {static_cast<int>(select.Int(0)), select.Text(1), static_cast<int>(select.Int(2))});
    };
    read();
    if (children.empty()) {
        // Another game on the same file may be adding the first child at this moment: the insert looks for
        // any child again within its own write, so that there is one first child, not one for each game.
        Queue([this](sqlite3* db) {
            Statement insert(db,
                             "INSERT INTO children (animal, created) SELECT ?, ?"
                             " WHERE NOT EXISTS (SELECT 1 FROM children)");
            if (!insert.Bind(1, Animals().front()).Bind(2, NowMillis()).Run()) Fail("a child was not added");
        });
        Flush();
        // The second read fetches the row as stored, whichever program inserted it.
        read();
    }
    return children;
}

void ProgressStore::Snapshot(const std::function<void()>& reads) {
    // In memory the reader is the writer's connection, whose transactions are the writer's.
    bool own = reader != writer && Exec(reader, "BEGIN");
    reads();
    if (own) Exec(reader, "COMMIT");
}

std::vector<LetterStanding> ProgressStore::Letters(int child) {
    std::vector<LetterStanding> letters;
    // The inner query takes the newest answers of one letter and the outer one counts them, so 30
    // answers still give at most 20 tries. The index on child, letter and id serves this lookup.
    Statement one(reader,
                  "SELECT count(*), coalesce(sum(right), 0) FROM (SELECT right FROM answers"
                  " WHERE child = ? AND letter = ? ORDER BY id DESC LIMIT ?)");
    for (const std::string& letter : DataFeed::PHONIC_LETTERS) {
        one.Reset();
        one.Bind(1, child).Bind(2, letter).Bind(3, kRecentAnswers);
        LetterStanding standing{letter};
        if (one.Next()) {
            standing.tries = static_cast<int>(one.Int(0));
            standing.right = static_cast<int>(one.Int(1));
        }
        letters.push_back(standing);
    }
    return letters;
}

std::vector<MissedWord> ProgressStore::MostMissed(int child, int count) {
    std::vector<MissedWord> words;
    Statement select(
        reader,
        "SELECT word, count(*) AS misses FROM answers WHERE child = ? AND right = 0 AND word != ''"
        " GROUP BY word ORDER BY misses DESC, word LIMIT ?");
    select.Bind(1, child).Bind(2, count);
    while (select.Next()) words.push_back({select.Text(0), static_cast<int>(select.Int(1))});
    return words;
}

std::vector<DayMinutes> ProgressStore::MinutesByDay(int child, int64_t now, int days) {
    std::vector<DayMinutes> result;
    // Makes one slot for each day beforehand, so days without play appear with 0 minutes: for 7
    // days, back runs from 6 down to 0, which is today.
    for (int back = days - 1; back >= 0; --back) {
        // SQLite formats these dates just as it does in the query below, so the two can be
        // compared as text.
        Statement day(reader, "SELECT date(? / 1000 - ? * 86400, 'unixepoch', 'localtime')");
        day.Bind(1, now).Bind(2, back);
        result.push_back({day.Next() ? day.Text(0) : "", 0.0});
    }
    // A visit counts wholly for the day it started on: from 23:50 to 00:10 gives 20 minutes to the
    // first day.
    Statement select(reader,
                     "SELECT date(start / 1000, 'unixepoch', 'localtime') AS day, sum(end - start) / 60000.0"
                     " FROM visits WHERE child = ? GROUP BY day");
    select.Bind(1, child);
    while (select.Next()) {
        std::string day = select.Text(0);
        // Days outside the asked range match no slot and are dropped.
        for (DayMinutes& slot : result)
            if (slot.day == day) slot.minutes = select.Real(1);
    }
    return result;
}

double ProgressStore::MinutesPlayed(int child) {
    // The sum over no rows is NULL, which coalesce turns into 0. Dividing by 60000.0 keeps
    // fractions: 90000 ms are 1.5 minutes.
    Statement select(reader, "SELECT coalesce(sum(end - start), 0) / 60000.0 FROM visits WHERE child = ?");
    select.Bind(1, child);
    return select.Next() ? select.Real(0) : 0.0;
}

std::vector<ActivityTotals> ProgressStore::Activities(int child) {
    // Answers and visits are merged by name here, so an activity with only one of the two still
    // appears, its other figures at zero. The map also gives the name order.
    std::map<std::string, ActivityTotals> byName;
    Statement answers(reader,
                      "SELECT activity, count(*), coalesce(sum(right), 0) FROM answers WHERE child = ?"
                      " GROUP BY activity");
    answers.Bind(1, child);
    while (answers.Next()) {
        ActivityTotals& totals = byName[answers.Text(0)];
        totals.answers = static_cast<int>(answers.Int(1));
        totals.right = static_cast<int>(answers.Int(2));
    }
    Statement visits(
        reader, "SELECT activity, sum(end - start) / 60000.0 FROM visits WHERE child = ? GROUP BY activity");
    visits.Bind(1, child);
    while (visits.Next()) byName[visits.Text(0)].minutes = visits.Real(1);
    std::vector<ActivityTotals> totals;
    for (auto& [name, one] : byName) {
        one.activity = name;
        totals.push_back(one);
    }
    return totals;
}

std::vector<AnswerRecord> ProgressStore::Answers(int child) {
    std::vector<AnswerRecord> answers;
    // ?1 appears twice but is one parameter, so it is bound once; 0 makes the first condition true
    // for every row.
    Statement select(reader,
                     "SELECT time, child, activity, letter, word, right, helped FROM answers"
                     " WHERE ?1 = 0 OR child = ?1 ORDER BY id");
    select.Bind(1, child);
    while (select.Next())
        answers.push_back({select.Int(0), static_cast<int>(select.Int(1)), select.Text(2), select.Text(3),
                           select.Text(4), select.Int(5) != 0, select.Int(6) != 0});
    return answers;
}

int ProgressStore::SchemaVersion() {
    return UserVersion(reader);
}

}  // namespace lg
