#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/headless/HeadlessGame.h"

namespace lg {
namespace {

// A routine that awaits two routines in a row, the second much longer than the first.
class Steps : public Component {
  public:
    std::vector<std::string> entries;
    void Note(const std::string& what) { entries.push_back(what + "@" + std::to_string(Time::Frame())); }

    Routine Quick() { co_await NextFrame(); }
    Routine AtOnce() { co_return; }
    Routine Long() {
        co_await Wait(0.5);
        Note("long done");
    }
    Routine QuickThenLong() {
        co_await Quick();
        co_await Long();
        Note("after");
    }
    Routine AtOnceThenLong() {
        co_await AtOnce();
        co_await Long();
        Note("after");
    }
};

class SchedulerTest : public ::testing::Test {
  protected:
    SchedulerTest() {
        Log::SetEcho(false);
        steps = game.GetWorld().Create("steps")->AddComponent<Steps>();
        game.Step();  // frame 1
    }
    HeadlessGame game;
    Steps* steps;
};

// A routine that has ended and is freed must not wake its caller, which by then awaits another routine.
TEST_F(SchedulerTest, CallerWaitsForItsSecondAwaitedRoutineAfterTheFirstIsFreed) {
    steps->StartRoutine(steps->QuickThenLong());
    game.Step(40);
    EXPECT_EQ(steps->entries, (std::vector<std::string>{"long done@32", "after@32"}));
}

TEST_F(SchedulerTest, CallerWaitsForItsSecondAwaitedRoutineAfterOneThatEndedAtOnce) {
    steps->StartRoutine(steps->AtOnceThenLong());
    game.Step(40);
    EXPECT_EQ(steps->entries, (std::vector<std::string>{"long done@31", "after@31"}));
}

}  // namespace
}  // namespace lg
