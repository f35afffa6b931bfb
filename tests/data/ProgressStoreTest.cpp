/*
 * Exercises ProgressStore on real SQLite files, one folder per test. Many tests write through one
 * store and let it close, then read the file with plain SQL or a second store, so that what is
 * checked is what reached the disk. Others prepare a file first, be it old, too new or damaged,
 * and watch how opening treats it. The later tests put the store under threads, concurrent reports
 * and a killed process. Times handed to visits are in milliseconds, and minutes are worked out
 * from them.
 */
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "data/DataFeed.h"
#include "data/ProgressReport.h"
#include "data/ProgressStore.h"
#include "platform/Log.h"
#include "support/GameBinary.h"
#include "support/ProgressFiles.h"
#include "support/ScopedEnv.h"

namespace lg {
namespace {

namespace fs = std::filesystem;

// A folder of the test's own in the temp folder.
class ProgressStoreTest : public ::testing::Test {
  protected:
    // The process id and the test's name keep test programs running side by side out of each
    // other's folders. Anything left under the same name is removed first, since an old
    // progress.db would be opened instead of a new one being made. The log is cleared so that
    // Logged finds only this test's lines.
    ProgressStoreTest() {
        Log::SetEcho(false);
        Log::Clear();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("lg-progress-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = (dir / "progress.db").string();
    }
    // Runs after the test body has ended, so stores that are local to the body are closed before
    // their folder goes.
    ~ProgressStoreTest() override { fs::remove_all(dir); }

    // Unless a test gives a time, its answers share the time 1000, so they can be told apart in
    // age only by the order in which they were recorded.
    static AnswerRecord Answer(int child, const std::string& letter, const std::string& word, bool right,
                               int64_t time = 1000) {
        return MakeAnswer(child, letter, word, right, time);
    }

    // Goes to the file by its path and not through a store, which shows what is stored there
    // independently of ProgressStore's own reading.
    std::string Query(const std::string& sql) const { return QueryValue(file, sql); }

    bool Logged(const std::string& part) const {
        for (const std::string& line : Log::Lines())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    fs::path dir;
    std::string file;
};

// The store is closed by its scope before the file is queried. WAL mode is kept in the database
// file itself, so a later connection still reports it.
TEST_F(ProgressStoreTest, ANewFileHasTheWholeSchemaInWalMode) {
    {
        ProgressStore store(file);
        EXPECT_EQ(store.SchemaVersion(), ProgressStore::kSchemaVersion);
        EXPECT_EQ(store.SetAsidePath(), "");
    }
    EXPECT_EQ(Query("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(Query("PRAGMA user_version"), std::to_string(ProgressStore::kSchemaVersion));
    struct Column {
        const char* table;
        const char* column;
    };
    for (Column c :
         {Column{"answers", "time"}, Column{"answers", "child"}, Column{"answers", "activity"},
          Column{"answers", "letter"}, Column{"answers", "word"}, Column{"answers", "right"},
          Column{"answers", "helped"}, Column{"visits", "activity"}, Column{"visits", "start"},
          Column{"visits", "end"}, Column{"children", "animal"}, Column{"children", "letter_groups"}})
        EXPECT_EQ(Query(std::string("SELECT count(*) FROM pragma_table_info('") + c.table +
                        "') WHERE name='" + c.column + "'"),
                  "1")
            << c.table << "." << c.column;
}

// No Flush is called before the first store closes, so closing has to write whatever is still
// waiting. The second store then sees only what the file holds.
TEST_F(ProgressStoreTest, AnswersVisitsAndProfilesComeBackAfterReopening) {
    int second = 0;
    {
        ProgressStore store(file);
        std::vector<ChildProfile> children = store.Children();
        ASSERT_EQ(children.size(), 1u);
        EXPECT_EQ(children[0].animal, "cat");
        second = store.AddChild().id;
        store.Record(Answer(children[0].id, "s", "sun", true));
        store.Record(Answer(second, "a", "ant", false));
        store.BeginVisit(second, "Guess_DB", 60000);
        // The visit is first extended to 150000 and then ended at 180000. The end counts from the
        // start at 60000, giving 120000 ms, the 2.0 minutes expected below.
        store.ExtendVisit(150000);
        store.EndVisit(180000);
        store.SetLetterGroups(second, 2);
    }
    ProgressStore store(file);
    std::vector<ChildProfile> children = store.Children();
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[1].animal, "dog");
    EXPECT_EQ(children[1].letterGroups, 2);
    std::vector<AnswerRecord> answers = store.Answers(second);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].letter, "a");
    EXPECT_EQ(answers[0].word, "ant");
    EXPECT_FALSE(answers[0].right);
    // Child 0 stands for all children, so both the cat's and the dog's answers are counted.
    EXPECT_EQ(store.Answers(0).size(), 2u);
    EXPECT_DOUBLE_EQ(store.MinutesPlayed(second), 2.0);
}

TEST_F(ProgressStoreTest, SixChildrenAtMostEachWithAnAnimalOfItsOwn) {
    ProgressStore store(file);
    // The result is dropped, but the call provides the first child. That is why the loop starts at
    // 1 and adds one child fewer than the limit.
    store.Children();
    std::set<std::string> animals;
    for (int i = 1; i < ProgressStore::kMaxChildren; ++i) animals.insert(store.AddChild().animal);
    // With the limit reached, AddChild refuses by returning a profile whose id is 0.
    EXPECT_EQ(store.AddChild().id, 0);
    std::vector<ChildProfile> children = store.Children();
    EXPECT_EQ(children.size(), static_cast<size_t>(ProgressStore::kMaxChildren));
    animals.insert(children[0].animal);
    // A set keeps no repeats, so reaching the full count proves that no two children share an
    // animal.
    EXPECT_EQ(animals.size(), static_cast<size_t>(ProgressStore::kMaxChildren));
}

// Migrate is stopped at version 1 to make an old file, which gets a child and an answer through
// plain SQL. Opening it with a store must raise the version, keep both rows and give the child a
// letterGroups of 0, the value for no choice.
TEST_F(ProgressStoreTest, ADatabaseOfTheFirstVersionIsBroughtUpToDateKeepingItsAnswers) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_TRUE(ProgressStore::Migrate(db, 1));
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO children (id, animal, created) VALUES (1, 'cat', 0);"
                           "INSERT INTO answers (time, child, activity, letter, word, right, helped)"
                           " VALUES (5000, 1, 'Guess_DB', 'm', 'milk', 0, 1);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    ASSERT_EQ(Query("PRAGMA user_version"), "1");

    ProgressStore store(file);
    EXPECT_EQ(store.SchemaVersion(), ProgressStore::kSchemaVersion);
    EXPECT_EQ(store.SetAsidePath(), "");
    std::vector<ChildProfile> children = store.Children();
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(children[0].letterGroups, 0);
    std::vector<AnswerRecord> answers = store.Answers(1);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].word, "milk");
    EXPECT_TRUE(answers[0].helped);
    store.SetLetterGroups(1, 3);
    store.Flush();
    EXPECT_EQ(store.Children()[0].letterGroups, 3);
}

// The file claims version 99, above what this program knows. The store must still take answers and
// give them back while it runs, yet neither change the version nor add its tables. So the recorded
// answer is found through the store but not in the file.
TEST_F(ProgressStoreTest, ADatabaseFromANewerGameIsLeftAlone) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE later (x); PRAGMA user_version=99;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    {
        ProgressStore store(file);
        store.Record(Answer(1, "s", "sun", true));
        store.Flush();
        EXPECT_EQ(store.Answers(0).size(), 1u);
    }
    EXPECT_TRUE(Logged("newer game"));
    EXPECT_EQ(Query("PRAGMA user_version"), "99");
    EXPECT_EQ(Query("SELECT count(*) FROM sqlite_master WHERE name='answers'"), "0");
}

// A file that is no database of this game is moved aside under a new name, never deleted, and a fresh
// database takes its place.
TEST_F(ProgressStoreTest, ADamagedFileIsSetAsideAndReplaced) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> damage;
    };
    auto writeJunk = [](const std::string& path) {
        std::ofstream(path, std::ios::binary) << std::string(5000, 'x');
    };
    // The store has to be closed before the cut: closing the last connection moves the WAL's
    // contents into the main file. The 3000 long answers make that file many pages long, so half
    // of it keeps a good header but lacks pages that the header counts on.
    auto cutInHalf = [](const std::string& path) {
        {
            ProgressStore full(path);
            for (int i = 0; i < 3000; ++i)
                full.Record(Answer(1, "s", "sandwich sandwich sandwich", i % 2 == 0));
        }
        fs::resize_file(path, fs::file_size(path) / 2);
    };
    auto scrambleHeader = [](const std::string& path) {
        { ProgressStore fresh(path); }
        // Opening for both reading and writing keeps the rest of the file; writing alone would
        // empty it. The 22 characters cover the 16-byte signature that starts every SQLite file,
        // and the pages after it stay as they were.
        std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
        f.seekp(0);
        f << "not a database at all!";
    };
    for (const Case& c : {Case{"junk", writeJunk}, Case{"cut in half", cutInHalf},
                          Case{"scrambled header", scrambleHeader}}) {
        // Each kind of damage starts with an empty folder and log. A file set aside in the case
        // before, or its log line, could otherwise make this one pass.
        fs::remove_all(dir);
        fs::create_directories(dir);
        Log::Clear();
        c.damage(file);
        // The bytes are read before a store touches the file, so they can be compared with the
        // file set aside to show that it was moved unchanged.
        std::string damaged = ReadWholeFile(file);
        std::string aside;
        {
            ProgressStore store(file);
            aside = store.SetAsidePath();
            // An empty path means that nothing was set aside. The test stops here, as the
            // comparison below needs a file to read.
            ASSERT_NE(aside, "") << c.what;
            store.Record(Answer(store.Children()[0].id, "t", "top", true));
        }
        EXPECT_EQ(ReadWholeFile(aside), damaged) << c.what;
        EXPECT_TRUE(Logged("set aside")) << c.what;
        EXPECT_EQ(Query("PRAGMA integrity_check"), "ok") << c.what;
        EXPECT_EQ(Query("SELECT count(*) FROM answers"), "1") << c.what;
    }
}

// Each letter lands on a different side of the rules. The 40 answers for s count as 20 tries, all
// right. Four of 5 is Known for a, while 3 of 5 is Practise for p. Two of 2 is only Begun for t,
// as so few tries settle nothing. The z answer belongs to child 2, so child 1 has NotTried.
TEST_F(ProgressStoreTest, LettersAreJudgedOnTheirLastTwentyAnswers) {
    ProgressStore store(file);
    // s: 20 wrong long ago, then 20 right; a: 4 right of 5; t: 2 right; p: 3 of 5.
    for (int i = 0; i < 20; ++i) store.Record(Answer(1, "s", "sun", false));
    for (int i = 0; i < 20; ++i) store.Record(Answer(1, "s", "sun", true));
    for (bool right : {true, true, false, true, true}) store.Record(Answer(1, "a", "ant", right));
    for (int i = 0; i < 2; ++i) store.Record(Answer(1, "t", "top", true));
    for (bool right : {true, false, true, false, true}) store.Record(Answer(1, "p", "pig", right));
    store.Record(Answer(2, "z", "zoo", true));
    store.Flush();
    using Level = LetterStanding::Level;
    std::vector<LetterStanding> letters = store.Letters(1);
    ASSERT_EQ(letters.size(), 26u);
    struct Case {
        int index;
        int tries;
        int right;
        Level level;
    };
    // The indexes are places in PHONIC_LETTERS: 18 is s, 0 is a, 19 is t, 15 is p and 25 is z.
    for (Case c : {Case{18, 20, 20, Level::Known}, Case{0, 5, 4, Level::Known}, Case{19, 2, 2, Level::Begun},
                   Case{15, 5, 3, Level::Practise}, Case{25, 0, 0, Level::NotTried}}) {
        const LetterStanding& letter = letters[static_cast<size_t>(c.index)];
        EXPECT_EQ(letter.letter, DataFeed::PHONIC_LETTERS[static_cast<size_t>(c.index)]);
        EXPECT_EQ(letter.tries, c.tries) << letter.letter;
        EXPECT_EQ(letter.right, c.right) << letter.letter;
        EXPECT_EQ(letter.Standing(), c.level) << letter.letter;
    }
    // Missed words are counted over all answers, not just the last twenty: sun keeps its 20 old
    // misses although s is now Known. Next comes pig with 2, and ant with 1 falls outside the
    // limit of two words.
    std::vector<MissedWord> missed = store.MostMissed(1, 2);
    ASSERT_EQ(missed.size(), 2u);
    EXPECT_EQ(missed[0].word, "sun");
    EXPECT_EQ(missed[0].misses, 20);
    EXPECT_EQ(missed[1].word, "pig");

    // Clears child 1's answers only; child 2's single answer has to survive.
    store.ResetChild(1);
    store.Flush();
    EXPECT_EQ(store.Answers(1).size(), 0u);
    EXPECT_EQ(store.Answers(2).size(), 1u);
}

// The report's lines per activity: answers and right answers from the answers, minutes from the visits,
// an activity only visited or only answered in still listed, another child's play left out.
TEST_F(ProgressStoreTest, TheReportBreaksEachChildsPlayDownByActivity) {
    ProgressStore store(file);
    ChildProfile cat = store.Children().front();
    ChildProfile dog = store.AddChild();
    for (bool right : {true, true, false}) store.Record(Answer(cat.id, "s", "sun", right));
    store.Record(Answer(dog.id, "s", "sun", true));
    AnswerRecord dropped = Answer(cat.id, "d", "duck", true);
    dropped.activity = "LetterDrop";
    store.Record(dropped);
    store.BeginVisit(cat.id, "Guess_DB", 0);
    store.EndVisit(90000);
    store.BeginVisit(cat.id, "Guess_DB", 100000);
    store.EndVisit(130000);
    store.BeginVisit(cat.id, "Learn_DB", 200000);
    store.EndVisit(230000);
    store.BeginVisit(dog.id, "VoiceSort", 0);
    store.EndVisit(600000);
    store.Flush();
    std::string text;
    ASSERT_TRUE(ProgressReport::Text(store, "cat", text));
    EXPECT_NE(text.find("  by activity:\n"
                        "    Guess_DB: 3 answers (2 right), 2.0 minutes\n"
                        "    Learn_DB: 0 answers (0 right), 0.5 minutes\n"
                        "    LetterDrop: 1 answer (1 right), 0.0 minutes\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("VoiceSort"), std::string::npos) << text;
}

// Games started together on a new progress file (two windows opened at once) agree on one first child
// instead of each adding one of its own.
TEST_F(ProgressStoreTest, StoresOpenedTogetherOnANewFileMakeOneFirstChild) {
    for (int round = 0; round < 10; ++round) {
        const std::string shared = (dir / ("together-" + std::to_string(round) + ".db")).string();
        constexpr int kStores = 6;
        std::vector<std::unique_ptr<ProgressStore>> stores;
        for (int i = 0; i < kStores; ++i) stores.push_back(std::make_unique<ProgressStore>(shared));
        // Sized before the threads start, so each writes to an element of its own and needs no
        // lock. The results are read only after every thread has been joined.
        std::vector<std::vector<ChildProfile>> seen(kStores);
        std::vector<std::thread> threads;
        for (int i = 0; i < kStores; ++i) threads.emplace_back([&, i] { seen[i] = stores[i]->Children(); });
        for (std::thread& thread : threads) thread.join();
        for (int i = 0; i < kStores; ++i) {
            ASSERT_EQ(seen[i].size(), 1u) << "round " << round << ", store " << i;
            EXPECT_EQ(seen[i][0].animal, "cat");
        }
        EXPECT_EQ(stores[0]->Children().size(), 1u);
    }
}

// The cat played for one minute and the dog for two, so the minutes left show whose visits were
// removed. The dog still being there, Children has no reason to make a new first child, and the
// cat's animal goes to the next child added.
TEST_F(ProgressStoreTest, ARemovedChildLeavesNothingBehindAndItsAnimalIsFreeAgain) {
    ProgressStore store(file);
    ChildProfile cat = store.Children().front();
    ChildProfile dog = store.AddChild();
    store.Record(MakeAnswer(cat.id, "s", "sun", true, 1000));
    store.Record(MakeAnswer(dog.id, "p", "pig", false, 2000));
    store.BeginVisit(cat.id, "Guess_DB", 1000);
    store.EndVisit(61000);
    store.BeginVisit(dog.id, "Guess_DB", 1000);
    store.EndVisit(121000);
    store.RemoveChild(cat.id);
    store.Flush();
    std::vector<ChildProfile> children = store.Children();
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(children[0].id, dog.id);
    EXPECT_TRUE(store.Answers(cat.id).empty());
    EXPECT_DOUBLE_EQ(store.MinutesPlayed(cat.id), 0.0);
    EXPECT_EQ(store.Answers(dog.id).size(), 1u);
    EXPECT_DOUBLE_EQ(store.MinutesPlayed(dog.id), 2.0);
    EXPECT_EQ(store.AddChild().animal, cat.animal);
    // Writing may fail without the call itself reporting it; an empty list here shows that none of
    // the steps above did.
    EXPECT_TRUE(store.TakeErrors().empty());
}

// The 14 days run from the oldest at 0 to today at 13. Ten minutes today land in 13, and five
// minutes three days ago in 10. The visit of 20 days ago is outside the range, so the total is 15
// and not 16.
TEST_F(ProgressStoreTest, MinutesAreCountedOnTheDayEachVisitStarted) {
    ProgressStore store(file);
    const int64_t day = 86400000;
    // Noon, so that the local day is the same whatever the time zone's offset.
    const int64_t now = (20000 * day) + day / 2;
    store.BeginVisit(1, "Guess_DB", now - 3 * day);
    store.EndVisit(now - 3 * day + 5 * 60000);
    store.BeginVisit(1, "Learn_DB", now - 60000 * 30);
    store.EndVisit(now - 60000 * 20);
    store.BeginVisit(1, "VoiceSort", now - 20 * day);
    store.EndVisit(now - 20 * day + 60000);
    store.Flush();
    std::vector<DayMinutes> days = store.MinutesByDay(1, now, 14);
    ASSERT_EQ(days.size(), 14u);
    double total = 0;
    for (const DayMinutes& d : days) total += d.minutes;
    EXPECT_DOUBLE_EQ(days[13].minutes, 10.0);
    EXPECT_DOUBLE_EQ(days[10].minutes, 5.0);
    EXPECT_DOUBLE_EQ(total, 15.0);
    EXPECT_LT(days[0].day, days[13].day);
}

// Reports read while answers pour in each see one moment of the database: their own counts agree, and no
// report sees fewer answers than the one before.
TEST_F(ProgressStoreTest, ReportsReadWhileAnswersAreWritten) {
    ProgressStore store(file);
    int child = store.Children()[0].id;
    constexpr int kAnswers = 3000;
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int i = 0; i < kAnswers; ++i) {
            const std::string& letter = DataFeed::PHONIC_LETTERS[static_cast<size_t>(i % 26)];
            store.Record(Answer(child, letter, "word" + letter, i % 3 != 0, i));
            // The short pauses stretch the writing out, so that reports fall in the middle of it
            // and not just before or after.
            if (i % 100 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        done = true;
    });
    size_t last = 0;
    int reports = 0;
    // At least five reports are made even if the writer finishes early.
    while (!done || reports < 5) {
        size_t answers = 0, missed = 0, wrong = 0;
        store.Snapshot([&] {
            std::vector<AnswerRecord> all = store.Answers(child);
            answers = all.size();
            for (const AnswerRecord& a : all) wrong += a.right ? 0 : 1;
            // The answers use 26 different words, one per letter, so a limit of 26 leaves out none
            // and the misses add up to all wrong answers.
            for (const MissedWord& w : store.MostMissed(child, 26)) missed += static_cast<size_t>(w.misses);
        });
        EXPECT_EQ(missed, wrong);
        EXPECT_GE(answers, last);
        last = answers;
        ++reports;
        std::string text;
        EXPECT_TRUE(ProgressReport::Text(store, "", text));
    }
    writer.join();
    store.Flush();
    EXPECT_EQ(store.Answers(child).size(), static_cast<size_t>(kAnswers));
    EXPECT_TRUE(store.TakeErrors().empty());
}

// A program killed at any moment leaves a database that opens, passes the integrity check and has every
// answer that was handed over but the one in flight.
TEST_F(ProgressStoreTest, KilledWhileWritingLosesAtMostTheAnswerInFlight) {
    for (int round = 0; round < 12; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            // Opened after the fork, since an SQLite connection must not be carried across one.
            // The parent's store from the round before is already closed, as it lives only to the
            // end of the loop body.
            ProgressStore store(file);
            for (int i = 1;; ++i) {
                AnswerRecord answer = Answer(1, "k", "kite", true, i);
                // The round is written into the activity so that answers kept from earlier rounds
                // can be left out of the count.
                answer.activity = "round " + std::to_string(round);
                store.Record(answer);
                // Answers come seconds apart in play; here a few hundredths of a second apart, which leaves a
                // commit time to finish even on a loaded machine or a sanitizer build.
                std::this_thread::sleep_for(std::chrono::milliseconds(40));
                // The number is sent only after Record and the pause, so a number that arrives
                // stands for an answer already handed over. _exit skips destructors; a normal
                // return would let this copy of the fixture delete the folder the parent still
                // uses.
                if (::write(fds[1], &i, sizeof i) != sizeof i) ::_exit(1);
            }
        }
        ::close(fds[1]);
        // The parent's own write end is closed above, so read returns 0 once the killed process is
        // gone; otherwise the second reading loop would wait forever. That loop takes the numbers
        // still in the pipe, making handed the last one sent. The kill comes after 10 numbers in
        // round 0 and after 43 in round 11.
        int handed = 0, value = 0;
        // Kill at a different moment each round, once some answers have gone by.
        for (int n = 0; n < 10 + round * 3 && ::read(fds[0], &value, sizeof value) == sizeof value; ++n)
            handed = value;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        while (::read(fds[0], &value, sizeof value) == sizeof value) handed = value;
        ::close(fds[0]);

        // Checked before a store opens the file, because a store could set a damaged one aside and
        // put a fresh one in its place.
        ASSERT_EQ(Query("PRAGMA integrity_check"), "ok") << "round " << round;
        ProgressStore store(file);
        EXPECT_EQ(store.SetAsidePath(), "") << "round " << round;
        int kept = 0;
        for (const AnswerRecord& a : store.Answers(1)) kept += a.activity == "round " + std::to_string(round);
        // One answer fewer is allowed for the one in flight. One more is possible too, as an
        // answer may be stored while its number has not yet been sent.
        EXPECT_GE(kept, handed - 1) << "round " << round;
        EXPECT_LE(kept, handed + 1) << "round " << round;
    }
}

// A null xdg or home means that the variable is not set at all.
struct DataPathCase {
    const char* xdg;
    const char* home;
    const char* folder;
    std::string expected;
};

// An absolute XDG_DATA_HOME comes first. A relative one is ignored, so "relative/data" gives the
// same path as none, under .local/share in HOME. With neither variable set the path is empty. The
// folder argument is the last directory before progress.db.
TEST(ProgressStoreDefaultPath, FollowsXdgDataHomeThenHomeInTheGamesFolder) {
    ScopedEnv xdg("XDG_DATA_HOME"), home("HOME");
    const std::vector<DataPathCase> cases = {
        {"/data", "/home/kid", "lettergarden", "/data/lettergarden/progress.db"},
        {nullptr, "/home/kid", "lettergarden", "/home/kid/.local/share/lettergarden/progress.db"},
        {"relative/data", "/home/kid", "lettergarden", "/home/kid/.local/share/lettergarden/progress.db"},
        {nullptr, nullptr, "lettergarden", ""},
        {"/data", "/home/kid", "other", "/data/other/progress.db"},
        {nullptr, "/home/kid", "other", "/home/kid/.local/share/other/progress.db"},
    };
    for (const DataPathCase& c : cases) {
        xdg.Put(c.xdg);
        home.Put(c.home);
        EXPECT_EQ(ProgressStore::DefaultPath(c.folder), c.expected)
            << (c.xdg ? c.xdg : "(unset)") << " " << c.folder;
    }
}

}  // namespace
}  // namespace lg
