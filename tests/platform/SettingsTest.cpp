/*
 * Tests the storing of whole-number settings against real files in a temporary folder. A
 * SettingsStore reads its file when it is constructed; SetInt changes the value in memory and
 * saves at once, by way of a temporary file that replaces the old one. Tests therefore open a
 * second store on the same path, or read the file itself, to see what reached the disk. When a
 * save fails the value still holds for the run and the log says so, which is why many tests search
 * the log. The last tests cover the Settings facade, whose state is shared by the whole process,
 * and the choice of its default path.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <thread>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Settings.h"
#include "support/ScopedEnv.h"

namespace lg {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Each test gets a fresh folder of its own and a quiet log it can read back.
class SettingsFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "lg-settings-XXXXXX").string();
        // mkdtemp fills in the X's within the buffer it is given, so the folder's name can be
        // taken from pattern only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        // Only the name is set here. No file exists until a test or a store writes one.
        path = (folder / "settings").string();
        Log::SetEcho(false);
        Log::Clear();
    }
    void TearDown() override {
        std::error_code error;
        // The overload with an error code does not throw when the folder cannot be removed, so the
        // line after it still runs and gives later tests their echo back.
        fs::remove_all(folder, error);
        Log::SetEcho(true);
    }

    void WriteFile(const std::string& content) {
        std::ofstream out(path, std::ios::binary);
        out << content;
    }
    std::string ReadFile() {
        std::ifstream in(path, std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        return buffer.str();
    }
    std::vector<std::string> FilesInFolder() {
        std::vector<std::string> names;
        // The order of a directory listing is not fixed. Comparing the result with a whole list
        // works as long as at most one name is expected, as in the tests here.
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        return names;
    }
    bool LogMentions(const std::string& piece) {
        for (const std::string& line : Log::Lines())
            if (line.find(piece) != std::string::npos) return true;
        return false;
    }

    fs::path folder;
    std::string path;
};

TEST_F(SettingsFiles, MissingFileReadsEmptyAndIsLogged) {
    SettingsStore store(path);
    EXPECT_FALSE(store.HasKey("LETTERCASE"));
    EXPECT_EQ(store.GetInt("LETTERCASE", 7), 7);
    EXPECT_TRUE(LogMentions(path));
}

struct ReadCase {
    std::string content;
    std::map<std::string, int> present;
    std::vector<std::string> absent;
};

TEST_F(SettingsFiles, ReadsGoodLinesAndSkipsCorruptOnes) {
    // Later lines win over earlier ones with the same key, and spaces around a key or a value are
    // dropped. The long case holds one bad line of each kind: no equals sign, no key, no value,
    // text, a fraction, a number too large for an int, a space within the key and a plus sign; the
    // good line after them must still be read. The suffix s keeps the zero bytes, at which a plain
    // literal would end.
    const std::vector<ReadCase> cases = {
        {"LETTERCASE=1\n", {{"LETTERCASE", 1}}, {}},
        {"LETTERCASE=0", {{"LETTERCASE", 0}}, {}},
        {"A=1\r\nB=-2\r\n", {{"A", 1}, {"B", -2}}, {}},
        {"  A = 3 \n\n\nB=4\n", {{"A", 3}, {"B", 4}}, {}},
        {"A=1\nA=2\n", {{"A", 2}}, {}},
        {"garbage\nA=1\n=5\nB=\nC=abc\nD=1.5\nE=99999999999\nF G=1\nH=+1\nI=7\n",
         {{"A", 1}, {"I", 7}},
         {"garbage", "B", "C", "D", "E", "F G", "H", ""}},
        {"\x00\xff\xfe=\x01\nA=4\n\x00"s, {{"A", 4}}, {}},
        {"", {}, {"A"}},
    };
    for (const ReadCase& c : cases) {
        WriteFile(c.content);
        SettingsStore store(path);
        for (const auto& [key, value] : c.present) {
            EXPECT_TRUE(store.HasKey(key)) << key;
            // No case stores -99, so the default cannot pass for a value that was read.
            EXPECT_EQ(store.GetInt(key, -99), value) << key;
        }
        for (const std::string& key : c.absent) EXPECT_FALSE(store.HasKey(key)) << "'" << key << "'";
    }
}

TEST_F(SettingsFiles, CorruptLineIsLoggedWithItsNumber) {
    WriteFile("A=1\nnot a setting\n");
    SettingsStore store(path);
    EXPECT_TRUE(LogMentions("line 2 of " + path));
}

TEST_F(SettingsFiles, FileFullOfJunkLogsOnlyAFewLines) {
    std::string junk;
    for (int i = 0; i < 5000; ++i) junk += "junk\n";
    WriteFile(junk + "A=1\n");
    SettingsStore store(path);
    EXPECT_EQ(store.GetInt("A", 0), 1);
    // The 5000 bad lines may not each get a line in the log; a summary gives their number instead.
    // The good line after them is still read.
    EXPECT_LT(Log::Lines().size(), 10u);
    EXPECT_TRUE(LogMentions("5000 bad lines"));
}

TEST_F(SettingsFiles, HugeFileIsReadOnlyUpToTheLimitAndNeverHalfALine) {
    const size_t limit = SettingsStore::MaxFileBytes;
    std::string content = "A=1\n";
    while (content.size() < limit - 12) content += "P=0\n";
    // A line that fills up to four bytes before the limit, so that the next line is cut by it.
    content += "Q=" + std::string(limit - 4 - content.size() - 3, '0') + "\n";
    // The 3 taken off above are the two characters of "Q=" and the newline, so the text now ends
    // exactly four bytes before the limit.
    ASSERT_EQ(content.size(), limit - 4);
    // The limit falls right after "C=12", which looks like a good line with the wrong value. The
    // store has to drop C altogether instead of taking it as 12.
    content += "C=123456\nB=2\n";
    content += std::string(200000, '\n');
    WriteFile(content);

    SettingsStore store(path);
    EXPECT_EQ(store.GetInt("A", 0), 1);
    EXPECT_TRUE(store.HasKey("Q"));
    EXPECT_FALSE(store.HasKey("C"));
    EXPECT_FALSE(store.HasKey("B"));
    EXPECT_TRUE(LogMentions("larger than"));
}

// A folder, a pipe or a device where the file should be: nothing waits on it, nothing replaces it, and the
// values last for the run.
TEST_F(SettingsFiles, WhatIsNotARegularFileIsNeitherReadNorReplaced) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        // Looks at the path itself. For the pipe and the link that takes symlink_status, since
        // plain status would follow the link and describe the device behind it.
        std::function<bool(const std::string&)> stillThere;
    };
    const std::vector<Case> cases = {
        {"folder", [](const std::string& p) { fs::create_directory(p); },
         [](const std::string& p) { return fs::is_directory(p); }},
        {"pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
         [](const std::string& p) { return fs::is_fifo(fs::symlink_status(p)); }},
        {"link to a device", [](const std::string& p) { fs::create_symlink("/dev/null", p); },
         [](const std::string& p) { return fs::is_symlink(fs::symlink_status(p)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the case before left behind, be it a folder, a pipe or a link; a link is
        // removed without touching its target.
        fs::remove_all(path);
        c.make(path);
        Log::Clear();
        // A reader that waited on a pipe would never come back; after a while the pipe is opened from
        // here to set it free, and the test fails.
        std::promise<void> loaded;
        std::future<void> done = loaded.get_future();
        // Constructing the store is the call that might block, so the reader thread does it in
        // place here. This thread touches the store only after the join.
        std::optional<SettingsStore> store;
        std::thread reader([&] {
            store.emplace(path);
            loaded.set_value();
        });
        if (done.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
            ADD_FAILURE() << "reading the settings waits on the " << c.what;
            ::close(::open(path.c_str(), O_WRONLY | O_NONBLOCK));
        }
        reader.join();
        EXPECT_FALSE(store->HasKey("A"));
        EXPECT_TRUE(LogMentions("cannot read " + path + ": not a regular file"));
        // Two changes in a row, so that a save attempted after a refused one is covered as well.
        store->SetInt("A", 3);
        store->SetInt("A", 4);
        EXPECT_EQ(store->GetInt("A", 0), 4);
        EXPECT_TRUE(c.stillThere(path));
        EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"settings"});
    }
}

TEST_F(SettingsFiles, ByteOrderMarkIsSkipped) {
    // The L after \xBF is no hex digit, so the escape ends there and the literal need not be
    // split. If the mark were not skipped, it would become part of the first key.
    WriteFile("\xEF\xBB\xBFLETTERCASE=1\r\nB=2\n");
    SettingsStore store(path);
    EXPECT_EQ(store.GetInt("LETTERCASE", 0), 1);
    EXPECT_EQ(store.GetInt("B", 0), 2);
    EXPECT_FALSE(LogMentions("skipped"));
}

// The file keeps the mode it was given, a read-only one too; a new one gets the usual mode.
TEST_F(SettingsFiles, SavesKeepTheFilesMode) {
    // Mode 0444 shows that the file is replaced and not written in place: replacing needs write
    // access to the folder only, whereas opening a read-only file for writing fails for an
    // ordinary user.
    for (fs::perms mode : {fs::perms(0600), fs::perms(0444), fs::perms(0640)}) {
        SCOPED_TRACE(static_cast<int>(mode));
        WriteFile("A=1\n");
        fs::permissions(path, mode);
        SettingsStore store(path);
        store.SetInt("A", 2);
        EXPECT_EQ(fs::status(path).permissions(), mode);
        EXPECT_EQ(SettingsStore(path).GetInt("A", 0), 2);
        // WriteFile could not open a file left at 0444 in the next round, so each round starts
        // without one.
        fs::remove(path);
    }
    // A new file gets the usual mode less the umask, as any new file would.
    for (mode_t umask : {mode_t(022), mode_t(027)}) {
        fs::remove(path);
        // The umask belongs to the whole process, so it is changed for this one save only and then
        // put back. The loop variable hides the function of the same name, hence the leading
        // colons.
        mode_t kept = ::umask(umask);
        SettingsStore(path).SetInt("A", 1);
        ::umask(kept);
        // 0644 less 022 stays 0644, and less 027 it becomes 0640.
        EXPECT_EQ(fs::status(path).permissions(), fs::perms(0644 & ~umask)) << std::oct << umask;
    }
}

// A link planted where a shared temporary name would be is never written through.
TEST_F(SettingsFiles, PlantedLinksAreNotFollowed) {
    fs::path victim = folder / "victim";
    std::ofstream(victim) << "keep me\n";
    // One name is a fixed one beside the settings file, the other a mkstemp pattern with its X's
    // not filled in. A save that opened either for writing would overwrite the victim.
    for (const char* name : {"settings.tmp", "settings.XXXXXX"}) fs::create_symlink(victim, folder / name);
    SettingsStore store(path);
    store.SetInt("A", 1);
    std::ifstream in(victim);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep me\n");
    EXPECT_EQ(ReadFile(), "A=1\n");
}

// Two games saving at the same moment (a launcher tapped twice): the file ends up as one whole save, the
// later one, and no temporary file is left behind.
TEST_F(SettingsFiles, TwoGamesSavingAtOnceLeaveOneWholeFile) {
    // Both stores are opened before any file exists, so neither knows the other's keys. That is
    // why the file ends up with LETTERCASE alone: a save writes what its own store holds and does
    // not merge in what is on disk.
    SettingsStore first(path), second(path);
    std::promise<void> secondSaved;
    // The hook's lambda keeps a copy of this, which a plain future would not allow because it can
    // only be moved.
    std::shared_future<void> saved = secondSaved.get_future().share();
    // The first save stalls once its temporary file is made, until the second save has finished.
    first.SetTempFileHook([saved](const std::string&) { saved.wait(); });
    std::thread slow([&] { first.SetInt("LETTERCASE", 1); });
    // Gives the slow thread time to reach its hook. Should the pause be too short, the outcome is
    // the same, because the hook waits for secondSaved in any case; only the overlap of the two
    // saves is lost.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    second.SetInt("A_MUCH_LONGER_KEY_THAN_THE_OTHER", 123456789);
    second.SetInt("B", 2);
    // This has to come before the join, or the slow thread would wait in its hook for ever.
    secondSaved.set_value();
    slow.join();
    EXPECT_EQ(ReadFile(), "LETTERCASE=1\n");
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"settings"});
    EXPECT_FALSE(LogMentions("cannot"));
}

TEST_F(SettingsFiles, WritesReachTheFileAndLeaveNoTemporaryFile) {
    // Neither deep nor er exists yet, so the store has to create both on its way to the first
    // save.
    path = (folder / "deep" / "er" / "settings").string();
    {
        SettingsStore store(path);
        store.SetInt("LETTERCASE", 1);
        store.SetInt("VOLUME", -5);
        store.SetInt("LETTERCASE", 0);
    }
    SettingsStore reread(path);
    EXPECT_EQ(reread.GetInt("LETTERCASE", 9), 0);
    EXPECT_EQ(reread.GetInt("VOLUME", 9), -5);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder / "deep" / "er"))
        names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"settings"});
}

TEST_F(SettingsFiles, RewriteDropsCorruptLinesAndKeepsGoodOnes) {
    WriteFile("junk\nA=1\n");
    SettingsStore store(path);
    store.SetInt("B", 2);
    // The store holds only the lines it understood and writes the file anew from them, so the junk
    // is gone after the first save.
    EXPECT_EQ(ReadFile(), "A=1\nB=2\n");
}

TEST_F(SettingsFiles, FailedWriteKeepsOldFileIntactAndValueForTheRun) {
    SettingsStore store(path);
    store.SetInt("A", 1);
    const std::string before = ReadFile();
    // The staged file vanishing before it can replace the settings makes the write fail the way a full
    // disk would.
    store.SetTempFileHook([](const std::string& temp) { fs::remove(temp); });
    // Cleared after the first save, so that the message looked for below must come from the failed
    // one.
    Log::Clear();

    store.SetInt("A", 5);
    EXPECT_EQ(store.GetInt("A", 0), 5);
    EXPECT_EQ(ReadFile(), before);
    // A new store knows only the disk, where the old 1 still stands, while the first store already
    // answers 5.
    EXPECT_EQ(SettingsStore(path).GetInt("A", 0), 1);
    EXPECT_TRUE(LogMentions("lasts for this run only"));

    // Once writes work again, the next change carries the kept value too.
    store.SetTempFileHook(nullptr);
    store.SetInt("B", 2);
    SettingsStore reread(path);
    EXPECT_EQ(reread.GetInt("A", 0), 5);
    EXPECT_EQ(reread.GetInt("B", 0), 2);
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"settings"});
}

TEST_F(SettingsFiles, FolderThatCannotBeCreatedKeepsValueForTheRun) {
    WriteFile("A=1\n");
    // The path to the file is used as if it were a folder. Nothing can be created beneath a
    // regular file, so this fails whatever rights the user has.
    SettingsStore store(path + "/inner/settings");
    store.SetInt("A", 4);
    EXPECT_EQ(store.GetInt("A", 0), 4);
    EXPECT_EQ(ReadFile(), "A=1\n");
    EXPECT_TRUE(LogMentions("cannot create the folder"));
}

TEST_F(SettingsFiles, KeysThatCannotBeWrittenBackAreRefused) {
    SettingsStore store(path);
    // None of these would come back as the same key: "A=B" would be written as A=B=1, the line
    // break would split the entry in two, and an empty key or one with a space is a bad line to
    // the reader.
    for (std::string key : {"", "A=B", "LINE\nBREAK", "WITH SPACE"}) {
        store.SetInt(key, 1);
        EXPECT_FALSE(store.HasKey(key)) << key;
    }
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(SettingsFiles, FacadeKeepsValuesInMemoryUntilOpened) {
    // An empty path keeps the facade in memory only. Opening it so also drops values that an
    // earlier test in the same process may have left.
    Settings::Open("");
    EXPECT_EQ(Settings::Path(), "");
    Settings::SetInt("LETTERCASE", 1);
    EXPECT_TRUE(Settings::HasKey("LETTERCASE"));
    EXPECT_EQ(Settings::GetInt("LETTERCASE", 0), 1);
    EXPECT_TRUE(FilesInFolder().empty());

    WriteFile("LETTERCASE=0\n");
    Settings::Open(path);
    EXPECT_EQ(Settings::Path(), path);
    // The file's 0 replaces the 1 set before; values held in memory are not carried over into a
    // file that is opened.
    EXPECT_EQ(Settings::GetInt("LETTERCASE", 5), 0);
    Settings::SetInt("LETTERCASE", 1);
    EXPECT_EQ(SettingsStore(path).GetInt("LETTERCASE", 5), 1);
    // Takes the facade off the file before TearDown deletes the folder, so that later tests in the
    // process do not save there.
    Settings::Open("");
}

struct PathCase {
    const char* xdg;  // null: unset
    const char* home;
    const char* folder;
    std::string expected;
};

TEST(SettingsDefaultPath, FollowsXdgConfigHomeThenHome) {
    ScopedEnv xdg("XDG_CONFIG_HOME"), home("HOME");
    // XDG_CONFIG_HOME counts only when it holds an absolute path; an empty or relative one is
    // treated like an unset one, and .config under HOME is used. With neither variable set the
    // result is empty, which to Settings::Open means memory only.
    const std::vector<PathCase> cases = {
        {"/cfg", "/home/kid", "lettergarden", "/cfg/lettergarden/settings"},
        {nullptr, "/home/kid", "lettergarden", "/home/kid/.config/lettergarden/settings"},
        {"", "/home/kid", "lettergarden", "/home/kid/.config/lettergarden/settings"},
        {"relative/cfg", "/home/kid", "lettergarden", "/home/kid/.config/lettergarden/settings"},
        {nullptr, nullptr, "lettergarden", ""},
        {"/cfg", "/home/kid", "other", "/cfg/other/settings"},
        {nullptr, "/home/kid", "other", "/home/kid/.config/other/settings"},
    };
    for (const PathCase& c : cases) {
        xdg.Put(c.xdg);
        home.Put(c.home);
        // Streaming a null char pointer is undefined, so an unset variable needs a text of its
        // own.
        EXPECT_EQ(Settings::DefaultPath(c.folder), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
}

}  // namespace
}  // namespace lg
