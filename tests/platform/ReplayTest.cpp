/*
 * Checks recorded input from its text form through file loading to playback. ParseReplay turns a
 * string into timed events, or into an error with a line number and a message. LoadReplay does the
 * same for a file and puts the file's name in front of the message, and ReplayPlayer hands the
 * events to an InputState as game time reaches them. The file tests put the process id into their
 * temporary names, so that two runs at once do not collide. Messages are compared word for word,
 * in whole or in part, so rewording one means changing the expectations here.
 */
#include "platform/Replay.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lg {
namespace {

// The text mixes what the format allows: a comment line, a comment after the values, a tab between
// words, a blank line, a Windows line ending and two events at the same time. Its eight lines give
// six events, since the first is a comment and the fourth is blank.
TEST(Replay, ReadsEveryKindOfLine) {
    const char* text =
        "# a tap on the first board, then a two-finger drag\n"
        "0.5 down 100 200\n"
        "0.55  up\t100 200   # same place\n"
        "\n"
        "1 down 10.5 20.25 3\r\n"
        "1 move 40 20 3\n"
        "1.25 up 80 20 3\n"
        "2 key escape\n";
    std::vector<ReplayEvent> events;
    ReplayError error;
    ASSERT_TRUE(ParseReplay(text, events, error)) << error.line << ": " << error.message;
    // The loop below uses the number of events to index expected, so a wrong count has to stop the
    // test here.
    ASSERT_EQ(events.size(), 6u);

    struct Expected {
        double time;
        InputEvent::Type type;
        int pointer;
        glm::vec2 position;
    };
    // A pointer id that is left out reads as 0, and the key event is expected with pointer 0 and
    // position (0, 0).
    const Expected expected[] = {
        {0.5, InputEvent::Type::Down, 0, {100, 200}},      {0.55, InputEvent::Type::Up, 0, {100, 200}},
        {1.0, InputEvent::Type::Down, 3, {10.5f, 20.25f}}, {1.0, InputEvent::Type::Move, 3, {40, 20}},
        {1.25, InputEvent::Type::Up, 3, {80, 20}},         {2.0, InputEvent::Type::KeyDown, 0, {0, 0}},
    };
    for (size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i].time, SecondsToTicks(expected[i].time));
        EXPECT_EQ(events[i].event.type, expected[i].type);
        EXPECT_EQ(events[i].event.pointer, expected[i].pointer);
        EXPECT_EQ(events[i].event.position, expected[i].position);
    }
    EXPECT_EQ(events.back().event.key, Key::Escape);
}

TEST(Replay, EmptyAndCommentOnlyTextHasNoEvents) {
    // The list starts with one event in it, so the test also shows that a successful parse drops
    // what the caller had there.
    std::vector<ReplayEvent> events{{1, {}}};
    ReplayError error;
    EXPECT_TRUE(ParseReplay("", events, error));
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(ParseReplay("# nothing\n\n   \n#\n", events, error));
    EXPECT_TRUE(events.empty());
}

// One malformed text and the error it must give. The label becomes part of the test's name, and
// GoogleTest wants such names unique and made of letters, digits and underscores.
struct BadReplay {
    const char* label;
    const char* text;
    int line;
    const char* says;  // a part of the message that tells what is wrong
};

class ReplayErrors : public ::testing::TestWithParam<BadReplay> {};

TEST_P(ReplayErrors, NameTheLineAndWhatIsWrong) {
    const BadReplay& c = GetParam();
    std::vector<ReplayEvent> events;
    ReplayError error;
    ASSERT_FALSE(ParseReplay(c.text, events, error));
    EXPECT_EQ(error.line, c.line);
    EXPECT_NE(error.message.find(c.says), std::string::npos) << error.message;
}

INSTANTIATE_TEST_SUITE_P(
    Replay, ReplayErrors,
    ::testing::Values(
        BadReplay{"timeNotANumber", "soon down 1 2\n", 1, "expected a time in seconds, got 'soon'"},
        BadReplay{"timeWithJunk", "1.5s down 1 2\n", 1, "got '1.5s'"},
        BadReplay{"timeNotFinite", "inf down 1 2\n", 1, "expected a time"},
        BadReplay{"negativeTime", "-1 down 1 2\n", 1, "negative"},
        BadReplay{"timeGoesBack", "2 down 1 2\n1 up 1 2\n", 2, "earlier than the line before"},
        BadReplay{"timeOnly", "# warm-up\n\n3\n", 3, "expected an event"},
        BadReplay{"unknownEvent", "1 tap 1 2\n", 1, "unknown event 'tap'"},
        BadReplay{"missingY", "1 down 5\n", 1, "'down' needs X and Y"},
        BadReplay{"missingXAndY", "1 move\n", 1, "'move' needs X and Y"},
        BadReplay{"xNotANumber", "1 up left 2\n", 1, "X must be a number, got 'left'"},
        BadReplay{"yNotANumber", "1 up 1 nan\n", 1, "Y must be a number, got 'nan'"},
        BadReplay{"pointerNotWhole", "1 down 1 2 1.5\n", 1, "pointer id must be a whole number"},
        BadReplay{"pointerNegative", "1 down 1 2 -1\n", 1, "got '-1'"},
        BadReplay{"pointerTooLarge", "1 down 1 2 9999\n", 1, "from 0 to 255"},
        BadReplay{"xFarOffScreen", "1 down 1e300 2\n", 1,
                  "within 1000000 pixels of the window, got '1e300' '2'"},
        BadReplay{"yFarOffScreen", "1 move 5 -2000000\n", 1, "within 1000000 pixels"},
        BadReplay{"trailingWords", "1 down 1 2 0 extra\n", 1, "unexpected 'extra'"},
        BadReplay{"keyWithoutName", "1 key\n", 1, "needs a key name"},
        BadReplay{"unknownKey", "1 key space\n", 1, "unknown key 'space'"},
        BadReplay{"keyWithJunk", "1 key escape now\n", 1, "unexpected 'now'"},
        BadReplay{"errorAfterGoodLines", "0 down 1 1\n0.1 up 1 1\n# ok so far\n0.2 down 1\n", 4,
                  "needs X and Y"},
        BadReplay{"lastLineWithoutNewline", "0 down 1 1\n0.1 up", 2, "needs X and Y"}),
    [](const ::testing::TestParamInfo<BadReplay>& info) { return std::string(info.param.label); });

TEST(Replay, FileErrorsCarryTheFileName) {
    std::string file =
        (std::filesystem::temp_directory_path() / ("lg-replay-" + std::to_string(::getpid()) + ".txt"))
            .string();
    {
        // The block closes the stream, so that the text is on disk before LoadReplay opens the
        // file.
        std::ofstream out(file);
        out << "0 down 1 1\n0.5 hop 1 1\n";
    }
    std::vector<ReplayEvent> events;
    std::string message;
    EXPECT_FALSE(LoadReplay(file, events, message));
    EXPECT_EQ(message, file + ":2: unknown event 'hop' (expected down, move, up or key)");
    std::filesystem::remove(file);

    // With the file gone there is no line to name, so the message holds just the path and the
    // system's reason.
    EXPECT_FALSE(LoadReplay(file, events, message));
    EXPECT_EQ(message, file + ": cannot be read (No such file or directory)");
}

// A folder, a pipe or a device is no replay, and nothing is read from it; a file over 16 MB is refused
// after reading no more than that.
TEST(Replay, WhatIsNotARegularFileIsRefusedAndReadsAreCapped) {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("lg-replay-files-" + std::to_string(::getpid()));
    // This makes dir as well as the folder in it; the pipe and the big file need dir to exist.
    std::filesystem::create_directories(dir / "folder");
    // Nobody writes to this pipe, so a loader that opened it for reading in the usual way would
    // hang instead of failing.
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
    {
        std::ofstream big(dir / "big.txt");
        std::string line = "0 key escape\n";
        // A line is 13 bytes and 16u << 20 is 16777216, so the loop stops after 1290556 lines at
        // 16777228 bytes, 12 over the limit. The lines are all valid, which leaves the size as the
        // only reason to refuse the file.
        for (size_t written = 0; written <= (16u << 20); written += line.size()) big << line;
    }
    struct Case {
        std::string file;
        std::string says;
    };
    for (const Case& c :
         {Case{(dir / "folder").string(), ": not a regular file"},
          Case{(dir / "pipe").string(), ": not a regular file"}, Case{"/dev/zero", ": not a regular file"},
          Case{(dir / "big.txt").string(), ": larger than 16 MB"}}) {
        std::vector<ReplayEvent> events;
        std::string message;
        EXPECT_FALSE(LoadReplay(c.file, events, message)) << c.file;
        EXPECT_EQ(message, c.file + c.says);
    }
    std::filesystem::remove_all(dir);
}

TEST(Replay, ByteOrderMarkIsSkipped) {
    std::vector<ReplayEvent> events;
    ReplayError error;
    // The literal is split after the mark because a hex escape takes in every hex digit that
    // follows: joined up, the 0 of 0.5 would become part of \xBF.
    ASSERT_TRUE(
        ParseReplay("\xEF\xBB\xBF"
                    "0.5 down 1 2\n",
                    events, error))
        << error.message;
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].event.type, InputEvent::Type::Down);
}

// An offending word is shown short and in plain text, however long or binary it is.
TEST(Replay, MessagesShowOffendingWordsShortAndPrintable) {
    // Printed raw, the escape byte and the three characters after it would clear a terminal. The
    // message must show that byte as \x1B and cut the ten million or so z's short with dots.
    std::string word = "\x1b[2J" + std::string(10 << 20, 'z');
    std::vector<ReplayEvent> events;
    ReplayError error;
    ASSERT_FALSE(ParseReplay("1 " + word + " 1 2\n", events, error));
    EXPECT_EQ(error.message,
              "unknown event '\\x1B[2Jzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz...' (expected down, move, "
              "up or key)");
}

TEST(Replay, PlayerQueuesEventsWhenGameTimeReachesThem) {
    std::vector<ReplayEvent> events;
    ReplayError error;
    ASSERT_TRUE(ParseReplay("0.5 down 10 20\n0.5 move 30 20\n1 up 30 20 2\n", events, error));
    ReplayPlayer player(events);
    InputState input;

    // A hundredth of a second before the first two events, nothing may be queued yet.
    player.Feed(input, SecondsToTicks(0.49));
    EXPECT_TRUE(input.BeginFrame().empty());

    // The last argument scales positions: with 2, (10, 20) arrives as (20, 40) and (30, 20) as
    // (60, 40). The two events share one time and must come out together, in the order of the
    // text.
    player.Feed(input, SecondsToTicks(0.5), glm::vec2(2.0f));
    std::vector<InputEvent> due = input.BeginFrame();
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[0].type, InputEvent::Type::Down);
    EXPECT_EQ(due[0].position, glm::vec2(20, 40));
    EXPECT_EQ(due[1].position, glm::vec2(60, 40));
    EXPECT_FALSE(player.Done());

    // The jump from 0.5 to 5 passes over the event at 1, which must still be delivered, while the
    // two already handed out must not come again.
    player.Feed(input, SecondsToTicks(5.0));
    due = input.BeginFrame();
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].pointer, 2);
    EXPECT_TRUE(player.Done());
}

}  // namespace
}  // namespace lg
