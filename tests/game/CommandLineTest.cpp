// Runs the built game the way tools and people do, through its command line.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "support/GameBinary.h"

namespace lg {
namespace {

namespace fs = std::filesystem;

// Makes one shell word of any argument. Inside single quotes the shell treats every character
// literally, so only a single quote needs care: it closes the quoting, adds an escaped quote and
// opens it again, turning it's into 'it'\''s'. An empty argument becomes '' and still reaches the
// game as an argument, which the emptySeconds case needs.
std::string Quote(const std::string& arg) {
    std::string quoted = "'";
    for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The status stays -1 if the shell could not be started or did not exit normally. If the game dies
// from a signal while the shell waits for it, the shell reports 128 plus the signal number.
// Neither can be mistaken for the 0, 1 or 2 the tests expect.
struct Result {
    int status = -1;
    std::string output;  // standard output and standard error together
};

// Gives each test a folder of its own and a way to run the game in it. googletest builds a new
// fixture for every test, so files written by one test are not seen by the next.
class CommandLineTest : public ::testing::Test {
  protected:
    // The process id and the test name keep test programs running side by side out of each other's
    // folders. The name of a parameterized test contains a slash, so the path can be two levels
    // deep and needs create_directories. Removing the folder first clears what an earlier process
    // with the same id may have left.
    CommandLineTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("lg-cli-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~CommandLineTest() override { fs::remove_all(dir); }

    // The check stands here and not in the constructor because a fatal assertion returns from its
    // function, which a constructor does not allow. When it fails in SetUp, googletest skips the
    // test's body.
    void SetUp() override {
        ASSERT_TRUE(fs::is_regular_file(GamePath())) << "the game is not built at " << GamePath();
    }

    // Runs the game with a fresh settings file in the test's folder, unless the arguments name one; before
    // names what the shell does first (limits, the environment).
    Result Run(const std::vector<std::string>& args, const std::string& before = "", bool settings = true) {
        // Without this a second Run in the same test would start from whatever the first one
        // saved, and the repeatability test could compare runs with different settings.
        fs::remove(dir / "settings");
        // The position of before lets it take two forms. Whole commands ending in a semicolon run
        // first in the same shell, so their limits are inherited by the game. An env prefix takes
        // the SDL_RENDER_DRIVER assignment as one of its own arguments: env -u HOME
        // SDL_RENDER_DRIVER=software game.
        std::string command = "cd " + Quote(dir.string()) + " && " + before + " SDL_RENDER_DRIVER=software " +
                              Quote(GamePath().string());
        if (settings && std::find(args.begin(), args.end(), "--settings") == args.end())
            command += " --settings " + Quote((dir / "settings").string());
        for (const std::string& a : args) command += " " + Quote(a);
        // popen passes on standard output only, so error messages have to be sent the same way.
        // This must stay at the end of the line, where it applies to the game's own command.
        command += " 2>&1";
        Result result;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) return result;
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
        // Called only after the loop has read to the end of the output. Closing earlier could
        // leave the game writing to a pipe with no reader, and its exit status would then say
        // nothing about the test.
        int status = ::pclose(pipe);
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return result;
    }
    std::string File(const std::string& name) const { return (dir / name).string(); }
    // The temporary stream is closed at the end of the statement, so the text is in the file
    // before a following Run starts the game.
    void Write(const std::string& name, const std::string& text) const { std::ofstream(dir / name) << text; }

    fs::path dir;
};

TEST_F(CommandLineTest, SeededHeadlessRunIsRepeatableByteForByte) {
    // A child in the matching game: taps and a drag over the boards; the letters and pictures are drawn by
    // lot.
    Write("play.txt",
          "1.0 down 280 160\n1.1 up 280 160\n"
          "2.0 down 280 360\n2.1 move 500 360\n2.2 move 800 360\n2.3 move 1000 360\n2.4 up 1000 360\n"
          "3.0 down 1000 560 1\n3.1 move 600 560 1\n3.2 up 280 560 1\n");
    // First index: the run. Second index: 0 for the trace, 1 for the scene dump, 2 for the
    // screenshot.
    std::string outputs[2][3];
    for (int run = 0; run < 2; ++run) {
        std::string n = std::to_string(run);
        Result r = Run({"--headless", "--seed", "42", "--scene", "MatchingStraightLine", "--seconds", "5",
                        "--replay", File("play.txt"), "--trace", File("trace" + n), "--dump-scene",
                        File("dump" + n), "--screenshot", File("shot" + n + ".png")});
        ASSERT_EQ(r.status, 0) << r.output;
        outputs[run][0] = ReadWholeFile(dir / ("trace" + n));
        outputs[run][1] = ReadWholeFile(dir / ("dump" + n));
        outputs[run][2] = ReadWholeFile(dir / ("shot" + n + ".png"));
    }
    // Equal outputs prove little if neither run reached the matching game, so the trace has to
    // show that scene first.
    EXPECT_NE(outputs[0][0].find(" scene MatchingStraightLine\n"), std::string::npos) << outputs[0][0];
    EXPECT_EQ(outputs[0][0], outputs[1][0]) << "traces differ";
    EXPECT_EQ(outputs[0][1], outputs[1][1]) << "scene dumps differ";
    EXPECT_FALSE(outputs[0][2].empty());
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both PNGs, as binary data, when
    // they differ.
    EXPECT_TRUE(outputs[0][2] == outputs[1][2]) << "screenshots differ";
}

TEST_F(CommandLineTest, SceneOpensOnceStartUpHasReachedTheMenu) {
    Result r = Run({"--headless", "--scene", "Guess_DB", "--seconds", "1", "--trace", File("trace"),
                    "--dump-scene", File("dump.json")});
    ASSERT_EQ(r.status, 0) << r.output;
    std::string trace = ReadWholeFile(dir / "trace");
    size_t start = trace.find(" scene InitializingScene\n");
    size_t menu = trace.find(" scene MainMenu\n");
    size_t guess = trace.find(" scene Guess_DB\n");
    ASSERT_NE(start, std::string::npos) << trace;
    ASSERT_NE(menu, std::string::npos) << trace;
    ASSERT_NE(guess, std::string::npos) << trace;
    EXPECT_LT(start, menu);
    EXPECT_LT(menu, guess);

    nlohmann::json dump = nlohmann::json::parse(ReadWholeFile(dir / "dump.json"));
    EXPECT_EQ(dump["scene"], "Guess_DB");
    // One frame at 60 a second is allowed either way, so about 0.983 to 1.017 passes.
    EXPECT_NEAR(dump["time"].get<double>(), 1.0, 1.0 / 60.0);
    ASSERT_FALSE(dump["objects"].empty());
    for (const char* key : {"path", "name", "active", "position", "scale", "rotation", "screen", "sprite",
                            "text", "tint", "order"})
        EXPECT_TRUE(dump["objects"][0].contains(key)) << key;
}

TEST_F(CommandLineTest, TraceLinesCarryGameTimeWithThreeDecimals) {
    Result r = Run({"--headless", "--seconds", "0.5", "--trace", File("trace")});
    ASSERT_EQ(r.status, 0) << r.output;
    std::istringstream lines(ReadWholeFile(dir / "trace"));
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        ++count;
        size_t space = line.find(' ');
        ASSERT_NE(space, std::string::npos) << line;
        std::string time = line.substr(0, space);
        // The shortest valid time, such as 0.500, has five characters. Checking the length first
        // also keeps the index in the next check, size minus 4, inside the string.
        ASSERT_GE(time.size(), 5u) << line;
        EXPECT_EQ(time[time.size() - 4], '.') << line;
        // For "0.500 scene MainMenu" the spaces are at 5 and 11, so 11 - 5 - 1 = 5 characters give
        // "scene". With no second space the count becomes huge and substr stops at the end of the
        // line.
        std::string kind = line.substr(space + 1, line.find(' ', space + 1) - space - 1);
        EXPECT_TRUE(kind == "scene" || kind == "play" || kind == "log" || kind == "open") << line;
    }
    EXPECT_GT(count, 0);
}

TEST_F(CommandLineTest, ReplayedBackKeyLeavesTheActivityAtItsTime) {
    Write("back.txt", "# the child presses back after two seconds\n2 key escape\n");
    Result r = Run({"--headless", "--scene", "Guess_DB", "--seconds", "3", "--replay", File("back.txt"),
                    "--trace", File("trace")});
    ASSERT_EQ(r.status, 0) << r.output;
    std::string trace = ReadWholeFile(dir / "trace");
    size_t guess = trace.find(" scene Guess_DB\n");
    ASSERT_NE(guess, std::string::npos) << trace;
    // The search begins at the activity's own line because start-up passes through MainMenu too.
    // Matching 2.000 shows that replay times and trace times run on the same clock.
    EXPECT_NE(trace.find("2.000 scene MainMenu\n", guess), std::string::npos) << trace;
}

// The middle of an object's screen rectangle and a text field of its line in a scene dump.
struct Dumped {
    // Stays at zero when the object or its rectangle was not found; the sorting test relies on
    // that to notice a missing shelf.
    glm::vec2 centre{0.0f};
    std::string sprite, text;
};
// Searches the dump as text, so it depends on its layout: one object to a line, path as the first
// key and no spaces around the colons. The closing quote is part of the search, so "top" does not
// match "top/Label". An unknown path gives an empty Dumped.
Dumped FindInDump(const std::string& dump, const std::string& path) {
    Dumped found;
    size_t at = dump.find("{\"path\":\"" + path + "\"");
    if (at == std::string::npos) return found;
    std::string line = dump.substr(at, dump.find('\n', at) - at);
    auto field = [&](const std::string& name) {
        size_t start = line.find("\"" + name + "\":");
        if (start == std::string::npos) return std::string();
        // Steps over the name, its two quotes and the colon: for "sprite":"ball" that is 6 + 3 = 9
        // characters, which lands on the value's opening quote. A value that is not a string gives
        // an empty text.
        start += name.size() + 3;
        if (line[start] != '"') return std::string();
        return line.substr(start + 1, line.find('"', start + 1) - start - 1);
    };
    float x = 0, y = 0, w = 0, h = 0;
    // The pattern is 10 characters long, so sscanf starts at the first number. The four numbers
    // are left, top, width and height: 100,200,50,80 gives the centre 125,240.
    size_t screen = line.find("\"screen\":[");
    if (screen != std::string::npos &&
        std::sscanf(line.c_str() + screen + 10, "%f,%f,%f,%f", &x, &y, &w, &h) == 4)
        found.centre = glm::vec2(x + w / 2, y + h / 2);
    found.sprite = field("sprite");
    found.text = field("text");
    return found;
}

// The built game, on a touch screen that is no tablet, played from a replay file: a palm rests on the glass,
// a finger carries a picture to its shelf and a third finger touches the grass. The picture lands on its
// shelf and says its word over the chime; nobody hears "try again".
TEST_F(CommandLineTest, ReplayedPalmAndTwoFingersSortAPicture) {
    // Both runs share these arguments. The same seed puts the same picture and shelves in the same
    // places, so positions read from the first run's dump are right for the touches in the second.
    std::vector<std::string> scene = {"--headless", "--seed", "5", "--scene", "ShelfSorting_1"};
    std::vector<std::string> look = scene;
    look.insert(look.end(), {"--seconds", "1", "--dump-scene", File("dump.json")});
    ASSERT_EQ(Run(look).status, 0);
    std::string dump = ReadWholeFile(dir / "dump.json");
    Dumped picture = FindInDump(dump, "1");
    ASSERT_FALSE(picture.sprite.empty()) << dump;
    // The right shelf is the one whose label equals the first letter of the picture's sprite name.
    Dumped shelf;
    for (const char* name : {"top", "middle", "bottom"})
        if (FindInDump(dump, std::string(name) + "/Label").text == picture.sprite.substr(0, 1))
            shelf = FindInDump(dump, name);
    ASSERT_NE(shelf.centre, glm::vec2(0.0f)) << picture.sprite;

    char lines[512];
    // The finger moves in thirds. From a picture at 300,600 to a shelf at 900,300 it passes
    // 500,500 and 700,400. The last number on each line is the touch's id, which keeps the palm,
    // the finger and the third touch apart while their events are mixed.
    std::snprintf(lines, sizeof lines,
                  "1.00 down 1150 650 1   # the palm\n"
                  "1.20 down %.0f %.0f 2  # the finger on the picture\n"
                  "1.30 move %.0f %.0f 2\n"
                  "1.35 down 60 690 3     # a third finger on the grass\n"
                  "1.40 move %.0f %.0f 2\n"
                  "1.40 move 1140 655 1\n"
                  "1.45 up 60 690 3\n"
                  "1.50 move %.0f %.0f 2\n"
                  "1.55 up %.0f %.0f 2\n",
                  picture.centre.x, picture.centre.y, (picture.centre.x * 2 + shelf.centre.x) / 3,
                  (picture.centre.y * 2 + shelf.centre.y) / 3, (picture.centre.x + shelf.centre.x * 2) / 3,
                  (picture.centre.y + shelf.centre.y * 2) / 3, shelf.centre.x, shelf.centre.y, shelf.centre.x,
                  shelf.centre.y);
    Write("fingers.txt", lines);
    std::vector<std::string> play = scene;
    play.insert(play.end(), {"--seconds", "3", "--replay", File("fingers.txt"), "--trace", File("trace")});
    Result r = Run(play);
    ASSERT_EQ(r.status, 0) << r.output;
    std::string trace = ReadWholeFile(dir / "trace");
    size_t drop = trace.find(" play sfx/chime\n");
    EXPECT_NE(drop, std::string::npos) << trace;
    EXPECT_NE(trace.find("play words/" + picture.sprite + "\n"), std::string::npos) << trace;
    EXPECT_EQ(trace.find("play encourage/"), std::string::npos) << trace;
}

TEST_F(CommandLineTest, ScreenshotIsAPngOfTheAskedSize) {
    struct Case {
        std::vector<std::string> size;
        uint32_t width, height;
    };
    for (const Case& c : {Case{{}, 1280, 720}, Case{{"--size", "800x600"}, 800, 600}}) {
        std::vector<std::string> args = {"--headless", "--seconds", "0.2", "--screenshot", File("shot.png")};
        args.insert(args.end(), c.size.begin(), c.size.end());
        Result r = Run(args);
        ASSERT_EQ(r.status, 0) << r.output;
        std::string png = ReadWholeFile(dir / "shot.png");
        ASSERT_GT(png.size(), 24u);
        EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
        // PNG stores numbers with the highest byte first. After the 8-byte signature come the
        // first chunk's length and type, 4 bytes each, so the width is at 16 and the height at 20.
        // The size check above keeps these reads in range, and the uint8_t casts stop bytes over
        // 127 from turning negative.
        auto be32 = [&](size_t at) {
            return (uint32_t(uint8_t(png[at])) << 24) | (uint32_t(uint8_t(png[at + 1])) << 16) |
                   (uint32_t(uint8_t(png[at + 2])) << 8) | uint32_t(uint8_t(png[at + 3]));
        };
        EXPECT_EQ(be32(16), c.width);
        EXPECT_EQ(be32(20), c.height);
    }
}

// The label becomes the end of the test's name, so it must be unique and use only letters, digits
// and underscores.
struct BadCase {
    const char* label;
    std::vector<std::string> args;
    const char* names;  // what the message must name
};

class BadArguments : public CommandLineTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadArguments, ExitWithStatusTwoAndAOneLineMessageNamingTheArgument) {
    const BadCase& c = GetParam();
    // "{dir}" stands for the test's folder, which holds a pipe.
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
    std::vector<std::string> args = c.args;
    // The folder exists only once the fixture is built, while the case list is made before that,
    // so the path is filled in here, on a copy of the constant parameter.
    for (std::string& a : args)
        if (size_t at = a.find("{dir}"); at != std::string::npos) a.replace(at, 5, dir.string());
    args.insert(args.begin(), "--headless");
    // Added after the case's own arguments, so in secondsMissing the word following --seconds is
    // --trace. The message must still name --seconds.
    args.push_back("--trace");
    args.push_back(File("trace"));
    Result r = Run(args);
    EXPECT_EQ(r.status, 2) << r.output;
    std::string first = r.output.substr(0, r.output.find('\n'));
    EXPECT_EQ(first.rfind("lettergarden: ", 0), 0u) << r.output;
    EXPECT_NE(first.find(c.names), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("\nusage: lettergarden [--headless]"), std::string::npos) << r.output;
    // Nothing started: no trace was written.
    EXPECT_FALSE(fs::exists(dir / "trace"));
}

// The pipes have no writer, so simply opening one to read would wait forever, and /dev/zero never
// ends. These cases therefore also show that the game refuses such paths without hanging.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, BadArguments,
    ::testing::Values(BadCase{"unknownOption", {"--fast"}, "--fast"}, BadCase{"strayWord", {"menu"}, "menu"},
                      BadCase{"seedNotANumber", {"--seed", "abc"}, "--seed"},
                      BadCase{"sizeWithoutX", {"--size", "1280"}, "--size"},
                      BadCase{"sizeTooSmall", {"--size", "10x10"}, "--size"},
                      BadCase{"negativeSeconds", {"--seconds", "-1"}, "--seconds"},
                      BadCase{"secondsMissing", {"--seconds"}, "--seconds"},
                      BadCase{"unknownScene", {"--scene", "Garden"}, "--scene"},
                      BadCase{"missingContent", {"--content", "/no/such/folder"}, "--content"},
                      BadCase{"missingReplay", {"--replay", "/no/such/replay.txt"}, "--replay"},
                      BadCase{"emptySeconds", {"--seconds", ""}, "--seconds"},
                      BadCase{"replayFolder", {"--replay", "{dir}"}, "--replay"},
                      BadCase{"replayPipe", {"--replay", "{dir}/pipe"}, "--replay"},
                      BadCase{"replayDevice", {"--replay", "/dev/zero"}, "--replay"},
                      BadCase{"settingsFolder", {"--settings", "{dir}"}, "--settings"},
                      BadCase{"settingsPipe", {"--settings", "{dir}/pipe"}, "--settings"},
                      BadCase{"settingsDevice", {"--settings", "/dev/zero"}, "--settings"},
                      BadCase{"contentPipe", {"--content", "{dir}/pipe"}, "--content"},
                      BadCase{"progressFolder", {"--progress", "{dir}"}, "--progress"},
                      BadCase{"progressPipe", {"--progress", "{dir}/pipe"}, "--progress"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.label); });

TEST_F(CommandLineTest, MalformedReplayNamesFileAndLineBeforeAnythingStarts) {
    Write("bad.txt", "0.5 down 100 100\n0.6 up 100 100\n0.7 tap 100 100\n");
    Result r = Run({"--headless", "--seconds", "1", "--replay", File("bad.txt"), "--trace", File("trace")});
    EXPECT_EQ(r.status, 2) << r.output;
    // Two valid lines come first, so the 3 shows that lines are counted from 1 and that a good
    // beginning does not get the file accepted.
    EXPECT_NE(r.output.find(File("bad.txt") + ":3: unknown event 'tap'"), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(dir / "trace"));
}

// An output that cannot be written whole (a full disk, a file size limit) gives status 1, a line naming the
// option, and no partial file.
TEST_F(CommandLineTest, OutputsThatCannotBeWrittenWholeGiveStatusOneAndLeaveNoPartialFile) {
    struct Case {
        std::string option;
        std::string file;
        std::string before;
    };
    // The limit is 4 KB; the screenshot and the scene dump are larger. Past it a write fails instead of
    // ending the program.
    const std::string limit = "trap '' XFSZ; ulimit -f 4;";
    // Every write to /dev/full fails as if the disk were full, which tests the trace without
    // needing it to outgrow the limit.
    for (const Case& c : {Case{"--screenshot", File("shot.png"), limit},
                          Case{"--dump-scene", File("dump.json"), limit}, Case{"--trace", "/dev/full", ""},
                          Case{"--screenshot", "/dev/full", ""}, Case{"--dump-scene", "/dev/full", ""}}) {
        SCOPED_TRACE(c.option + " " + c.file);
        Result r = Run({"--headless", "--seconds", "0.5", c.option, c.file}, c.before);
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_NE(r.output.find("lettergarden: " + c.option + ": cannot write " + c.file), std::string::npos)
            << r.output;
        if (c.file != "/dev/full") {
            EXPECT_FALSE(fs::exists(c.file));
        }
        // Removing a partial file must not extend to a device given as the output.
        EXPECT_TRUE(fs::exists("/dev/full"));
    }
}

// With nowhere to keep the settings, the run says so: the letter case chosen lasts for this run only.
TEST_F(CommandLineTest, NoHomeFolderIsSaidInTheLog) {
    Result r = Run({"--headless", "--seconds", "0.2", "--trace", File("trace")},
                   "env -u HOME -u XDG_CONFIG_HOME", false);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(ReadWholeFile(dir / "trace").find(" log Settings: neither XDG_CONFIG_HOME nor HOME is set"),
              std::string::npos)
        << ReadWholeFile(dir / "trace");
}

// Without a display a window would show nothing: the game says that headless runs need none, and stops.
// Asked for by name, SDL's offscreen driver is taken as meant.
TEST_F(CommandLineTest, NoDisplayStopsWithALineNamingHeadless) {
    Result r = Run({"--seconds", "0.3"}, "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(r.status, 1) << r.output;
    // Other lines may come before the game's message, so the last one with its prefix is taken.
    // The check on the newline below then requires it to be a single line with nothing after it.
    std::string last = r.output.substr(r.output.rfind("lettergarden: "));
    EXPECT_NE(last.find("--headless"), std::string::npos) << r.output;
    EXPECT_EQ(last.find('\n'), last.size() - 1) << r.output;

    r = Run({"--seconds", "0.3", "--mute"}, "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen");
    EXPECT_EQ(r.status, 0) << r.output;
}

TEST_F(CommandLineTest, HelpShowsTheUsageAndExitsCleanly) {
    Result r = Run({"--help"});
    EXPECT_EQ(r.status, 0);
    // The list is kept by hand: an option is checked here only if it is named.
    for (const char* option : {"--headless", "--size", "--seed", "--scene", "--seconds", "--screenshot",
                               "--dump-scene", "--replay", "--trace", "--content", "--settings", "--mute"})
        EXPECT_NE(r.output.find(option), std::string::npos) << option;
    EXPECT_NE(r.output.find("TIME down X Y [ID]"), std::string::npos);
}

}  // namespace
}  // namespace lg
