/*
 * Checks the text form of trace lines and what a whole recording leaves in its file. The recording
 * test opens a trace, attaches it to a headless world, produces one event of each kind and reads
 * the file back after closing it.
 */
#include "platform/Trace.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/Log.h"
#include "platform/Scenes.h"
#include "platform/headless/HeadlessGame.h"

namespace lg {
namespace {

TEST(Trace, LinesCarryGameTimeInMillisecondsRounded) {
    EXPECT_EQ(TraceLine(0, "scene", "MainMenu"), "0.000 scene MainMenu");
    // One frame is a sixtieth of a second, 16.67 ms, which rounds to 17.
    EXPECT_EQ(TraceLine(HeadlessGame::kFrame, "play", "words/ball"), "0.017 play words/ball");
    EXPECT_EQ(TraceLine(SecondsToTicks(61.2345), "log", "x"), "61.235 log x");
    // The line feed and the carriage return each become one blank, so an event stays on one line.
    EXPECT_EQ(TraceLine(SecondsToTicks(2.0), "log", "two\nlines\r"), "2.000 log two lines ");
}

TEST(Trace, RecordsScenesLogLinesAndAddressesOnTheWorldsClock) {
    std::string file =
        (std::filesystem::temp_directory_path() / ("lg-trace-" + std::to_string(::getpid()))).string();
    Log::SetEcho(false);
    {
        Trace trace;
        ASSERT_TRUE(trace.Open(file));
        // Written between Open and Attach, when the trace has no world to take the time from, and
        // so stamped 0.000.
        Log::Write("before the world");
        HeadlessGame game;
        game.GetWorld().Scenes().Add("Garden", [](World&) {});
        trace.Attach(game.GetWorld());
        game.GetWorld().Scenes().LoadNow(0);
        game.Advance(0.5);
        Log::Write("half a second in");
        game.GetWorld().OpenURL("https://example.org/?id=1");
        trace.Close();
        // Must not show up in the file, since the trace is closed.
        Log::Write("after closing");
    }
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(),
              "0.000 log before the world\n"
              "0.000 scene Garden\n"
              "0.500 log half a second in\n"
              "0.500 open https://example.org/?id=1\n");
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace lg
