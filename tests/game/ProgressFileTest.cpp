// The built game and its progress file: killed at any moment, and read back with --report and --report-csv.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "data/DataFeed.h"
#include "data/ProgressStore.h"
#include "support/GameBinary.h"
#include "support/ProgressFiles.h"

namespace lg {
namespace {

namespace fs = std::filesystem;

class ProgressFileTest : public ::testing::Test {
  protected:
    ProgressFileTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("lg-report-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~ProgressFileTest() override { fs::remove_all(dir); }

    void SetUp() override {
        ASSERT_TRUE(fs::is_regular_file(GamePath())) << "the game is not built at " << GamePath();
    }

    // Runs the game with its output in a file, after the shell commands in before; the exit status.
    int Game(const std::string& arguments, const std::string& output, const std::string& before = "") {
        std::string command = before + "SDL_RENDER_DRIVER=software '" + GamePath().string() +
                              "' --settings '" + (dir / "settings").string() + "' " + arguments + " > '" +
                              Path(output) + "' 2>&1";
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Path(const std::string& name) const { return (dir / name).string(); }
    std::string Read(const std::string& name) const { return ReadWholeFile(dir / name); }

    // A child tapping about the Guess screen, clear of the options bar, from a seed of the test's own.
    void WriteTaps(double until = 118.0, double every = 0.6) const {
        std::mt19937 random(11);
        std::ofstream taps(dir / "taps.txt");
        for (double t = 2.0; t < until; t += every) {
            int x = 260 + static_cast<int>(random() % 920), y = 150 + static_cast<int>(random() % 550);
            taps << t << " down " << x << " " << y << "\n" << t + 0.1 << " up " << x << " " << y << "\n";
        }
    }

    fs::path dir;
};

std::vector<std::vector<std::string>> CsvRows(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::vector<std::string> fields;
        std::istringstream cells(line);
        std::string cell;
        while (std::getline(cells, cell, ',')) fields.push_back(cell);
        rows.push_back(fields);
    }
    return rows;
}

// The line of the report that starts with a label, without it.
std::string ReportLine(const std::string& report, const std::string& label) {
    size_t at = report.find("  " + label + ": ");
    if (at == std::string::npos) return "(missing)";
    at += label.size() + 4;
    return report.substr(at, report.find('\n', at) - at);
}

int CountOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// The game killed mid-turn, again and again, on one progress file: each time the file opens, passes the
// integrity check and holds every answer the game had made a sound for, but the one in flight.
TEST_F(ProgressFileTest, KillingTheGameMidTurnLosesAtMostTheAnswerInFlight) {
    WriteTaps(4000.0, 0.3);
    const std::string db = Path("progress.db");
    std::mt19937 random(5);
    int before = 0;
    for (int round = 0; round < 12; ++round) {
        const std::string trace = Path("trace-" + std::to_string(round));
        std::vector<std::string> args = {
            GamePath().string(), "--headless", "--seed",     std::to_string(round), "--scene", "Guess_DB",
            "--seconds",         "4000",       "--replay",   Path("taps.txt"),      "--trace", trace,
            "--progress",        db,           "--settings", Path("settings")};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        ASSERT_EQ(::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
        // Kill at a different moment each round, once the turn has begun to answer (a slow build takes its
        // time to start).
        for (int wait = 0; wait < 400 && CountOf(ReadWholeFile(trace), " play wrong\n") == 0; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::this_thread::sleep_for(std::chrono::milliseconds(random() % 700));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the game ended before it was killed";

        ASSERT_EQ(QueryValue(db, "PRAGMA integrity_check"), "ok") << "round " << round;
        int wrong = std::stoi(QueryValue(db, "SELECT count(*) FROM answers WHERE right = 0")) - before;
        int sounds = CountOf(ReadWholeFile(trace), " play wrong\n");
        EXPECT_GE(wrong, sounds - 1) << "round " << round;
        EXPECT_LE(wrong, sounds + 1) << "round " << round;
        before += wrong;
        // The next run opens the file as it is: nothing was set aside.
        EXPECT_EQ(QueryValue(db, "PRAGMA user_version"), std::to_string(ProgressStore::kSchemaVersion));
    }
    EXPECT_GT(before, 0) << "the taps answered something";
    for (const fs::directory_entry& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
}

// The same seeded play gives the same report; the report agrees with every answer the CSV lists, and the
// CSV with every wrong touch the game made a sound for.
TEST_F(ProgressFileTest, ASeededPlayIsReportedAsItsAnswersShow) {
    WriteTaps();
    for (const char* run : {"a", "b"}) {
        std::string db = std::string("progress-") + run + ".db";
        ASSERT_EQ(
            Game("--headless --seed 9 --scene Guess_DB --seconds 120 --replay '" + Path("taps.txt") +
                     "' --trace '" + Path(std::string("trace-") + run) + "' --progress '" + Path(db) + "'",
                 "play.log"),
            0)
            << Read("play.log");
        ASSERT_EQ(Game("--progress '" + Path(db) + "' --report", std::string("report-") + run), 0);
        ASSERT_EQ(Game("--progress '" + Path(db) + "' --report-csv '" + Path(std::string("csv-") + run) + "'",
                       "csv.log"),
                  0)
            << Read("csv.log");
    }
    const std::string report = Read("report-a");
    EXPECT_EQ(report, Read("report-b"));
    EXPECT_EQ(report.substr(0, 4), "cat\n") << report;

    std::vector<std::vector<std::string>> rows = CsvRows(Read("csv-a"));
    ASSERT_GT(rows.size(), 5u) << "the taps answered something";
    EXPECT_EQ(rows[0],
              (std::vector<std::string>{"time", "child", "activity", "letter", "word", "right", "helped"}));
    // Per letter, the last twenty answers decide, as the report says.
    std::map<std::string, std::vector<bool>> byLetter;
    int right = 0, wrong = 0;
    for (size_t i = 1; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i].size(), 7u) << i;
        EXPECT_EQ(rows[i][1], "cat");
        EXPECT_EQ(rows[i][2], "Guess_DB");
        bool isRight = rows[i][5] == "1";
        byLetter[rows[i][3]].push_back(isRight);
        (isRight ? right : wrong) += 1;
    }
    std::string known, practise;
    for (const std::string& letter : DataFeed::PHONIC_LETTERS) {
        auto found = byLetter.find(letter);
        if (found == byLetter.end()) continue;
        LetterStanding standing{letter};
        const std::vector<bool>& all = found->second;
        for (size_t k = all.size() > 20 ? all.size() - 20 : 0; k < all.size(); ++k) {
            standing.tries += 1;
            standing.right += all[k] ? 1 : 0;
        }
        if (standing.Standing() == LetterStanding::Level::Known) known += (known.empty() ? "" : " ") + letter;
        if (standing.Standing() == LetterStanding::Level::Practise)
            practise += (practise.empty() ? "" : " ") + letter;
    }
    EXPECT_EQ(ReportLine(report, "letters known"), known.empty() ? "none" : known);
    EXPECT_EQ(ReportLine(report, "letters to practise"), practise.empty() ? "none" : practise);
    EXPECT_EQ(ReportLine(report, "answers"),
              std::to_string(rows.size() - 1) + " (" + std::to_string(right) + " right)");
    // The two minutes of play, less start-up and the menu.
    EXPECT_EQ(ReportLine(report, "minutes played"), "2.0");

    std::string trace = Read("trace-a");
    int wrongSounds = 0;
    for (size_t at = trace.find(" play wrong\n"); at != std::string::npos;
         at = trace.find(" play wrong\n", at + 1))
        ++wrongSounds;
    EXPECT_EQ(wrongSounds, wrong);
}

// Headless runs are tests and tools: without --progress they keep their answers in memory and never write
// to the home folder's progress file.
TEST_F(ProgressFileTest, AHeadlessRunWithoutAProgressFileWritesNone) {
    WriteTaps(30.0, 0.3);
    const std::string home = "HOME='" + Path("home") + "' XDG_DATA_HOME='" + Path("data") + "' ";
    std::string command = home + "SDL_RENDER_DRIVER=software '" + GamePath().string() + "' --settings '" +
                          Path("settings") + "' --headless --scene Guess_DB --seconds 30 --replay '" +
                          Path("taps.txt") + "' > '" + Path("home.log") + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << Read("home.log");
    EXPECT_FALSE(fs::exists(dir / "home"));
    EXPECT_FALSE(fs::exists(dir / "data"));
    EXPECT_EQ(Read("home.log").find("Progress:"), std::string::npos) << Read("home.log");
}

// A CSV that cannot be written whole (a file size limit, a full disk) gives status 1, a line naming the
// option, and no partial file.
TEST_F(ProgressFileTest, ACsvThatCannotBeWrittenWholeGivesStatusOneAndLeavesNoPartialFile) {
    std::string db = Path("progress.db");
    {
        ProgressStore store(db);
        int cat = store.Children().at(0).id;
        // About 40 bytes a line: 4000 lines are well past the 64 KB limit below (which leaves room for
        // the progress file's shared-memory index).
        for (int i = 0; i < 4000; ++i) store.Record(MakeAnswer(cat, "s", "sun", i % 3 != 0, 1000 + i));
    }
    ASSERT_EQ(Game("--progress '" + db + "' --report-csv '" + Path("whole.csv") + "'", "whole"), 0)
        << Read("whole");
    ASSERT_GT(fs::file_size(dir / "whole.csv"), 128u * 1024u);
    struct Case {
        std::string file;
        std::string before;
    };
    // Past the limit a write fails instead of ending the program.
    for (const Case& c : {Case{Path("limited.csv"), "trap '' XFSZ; ulimit -f 64; "}, Case{"/dev/full", ""}}) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(Game("--progress '" + db + "' --report-csv '" + c.file + "'", "failed", c.before), 1)
            << Read("failed");
        EXPECT_NE(Read("failed").find("lettergarden: --report-csv: cannot write " + c.file + " ("),
                  std::string::npos)
            << Read("failed");
        if (c.file != "/dev/full") {
            EXPECT_FALSE(fs::exists(c.file));
        }
    }
    EXPECT_TRUE(fs::exists("/dev/full"));
}

TEST_F(ProgressFileTest, OneChildByNameAndAnUnknownNameIsABadArgument) {
    std::string db = Path("progress.db");
    {
        ProgressStore store(db);
        store.Children();
        int dog = store.AddChild().id;
        AnswerRecord answer;
        answer.child = dog;
        answer.activity = "VoiceSort";
        answer.letter = "d";
        answer.word = "dog";
        answer.right = true;
        store.Record(answer);
    }
    ASSERT_EQ(Game("--progress '" + db + "' --report --child dog", "dog"), 0);
    std::string report = Read("dog");
    EXPECT_EQ(report.substr(0, 4), "dog\n") << report;
    EXPECT_EQ(report.find("cat"), std::string::npos) << report;
    EXPECT_EQ(ReportLine(report, "answers"), "1 (1 right)");
    EXPECT_EQ(Game("--progress '" + db + "' --report --child zebra", "zebra"), 2);
    EXPECT_NE(Read("zebra").find("cat, dog"), std::string::npos) << Read("zebra");
    EXPECT_EQ(Game("--progress '" + db + "' --report-csv '" + Path("no/such/folder/a.csv") + "'", "bad"), 1);
    // No file yet: nothing to report, and nothing made.
    EXPECT_EQ(Game("--progress '" + Path("none.db") + "' --report", "none"), 0);
    EXPECT_FALSE(fs::exists(dir / "none.db"));
}

}  // namespace
}  // namespace lg
