/*
 * Runs routines on a headless game, one frame of 1/60 s at a time, and checks the exact frame on
 * which each of them resumes. Diary holds the routines and adds an entry with the frame number
 * whenever one gets somewhere; a test starts a routine, advances the game with Step and compares
 * the list. Most tests step once before they start anything, so that their routines begin on frame
 * 1 and the expected numbers count from there.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/Scheduler.h"
#include "platform/headless/HeadlessGame.h"

namespace lg {
namespace {

// A component whose routines write down, frame by frame, what happened when.
class Diary : public Component {
  public:
    std::vector<std::string> entries;
    // Gives entries such as "woke@31", which the tests compare as whole strings.
    void Note(const std::string& what) { entries.push_back(what + "@" + std::to_string(Time::Frame())); }

    Routine WaitHalfSecond() {
        Note("start");
        co_await Wait(0.5);
        Note("woke");
    }
    Routine ChainOfWaits() {
        for (int i = 0; i < 6; ++i) co_await Wait(0.05);
        Note("chain");
    }
    Routine ChainOf(int count, double seconds) {
        for (int i = 0; i < count; ++i) {
            co_await Wait(seconds);
            Note("wait");
        }
    }
    Routine Child() {
        Note("child");
        co_await Wait(0.1);
        Note("child done");
    }
    Routine Parent() {
        Note("parent");
        co_await Child();
        Note("parent after");
    }
    Routine EndOfFrameThenNext() {
        co_await EndOfFrame();
        Note("eof");
        co_await NextFrame();
        Note("next");
    }
    Routine Starter() {
        Note("starter");
        // Started is launched, not awaited, so the two routines run side by side and Starter does
        // not wait for it to end.
        StartRoutine(Started());
        co_await NextFrame();
    }
    Routine Started() {
        Note("started");
        co_await NextFrame();
        Note("started next");
    }
    Routine Forever() {
        for (;;) {
            co_await NextFrame();
            Note("tick");
        }
    }
    Routine Throws() {
        co_await NextFrame();
        throw std::runtime_error("boom");
    }
};

class RoutineTest : public ::testing::Test {
  protected:
    RoutineTest() {
        Log::SetEcho(false);
        object = game.GetWorld().Create("diary");
        diary = object->AddComponent<Diary>();
    }
    HeadlessGame game;
    // The world inside game owns both the object and its component. These are plain pointers and
    // dangle once the object has been destroyed.
    GameObject* object;
    Diary* diary;
};

TEST_F(RoutineTest, WaitWakesOnFirstFrameAtOrAfterDeadline) {
    game.Step();  // frame 1
    diary->StartRoutine(diary->WaitHalfSecond());
    game.Step(30);
    // The routine runs up to its first wait inside StartRoutine, hence start@1. Half a second is
    // 30 frames, so it wakes on frame 31.
    EXPECT_EQ(diary->entries, (std::vector<std::string>{"start@1", "woke@31"}));
}

TEST_F(RoutineTest, ChainedWaitsDoNotDrift) {
    game.Step();
    diary->StartRoutine(diary->ChainOfWaits());
    game.Step(20);
    // Six waits of 0.05 s are 18 frames of 1/60 s, not more.
    EXPECT_EQ(diary->entries, (std::vector<std::string>{"chain@19"}));
}

// Waits that are not whole frames: each deadline counts from the one before, so that the n-th wait of w
// seconds wakes on the first frame at or after n * w, not after n frames' worth of rounding up.
struct ChainCase {
    int count;
    double seconds;
    // The frame on which each wait ends, for a chain started on frame 1: one plus n * seconds * 60
    // rounded up. For 0.04 s the deadlines lie at 2.4, 4.8, 7.2, 9.6, 12 and 14.4 frames, which
    // gives 4, 6, 9, 11, 13 and 16.
    std::vector<int> wakeFrames;
    // GoogleTest finds this function through the type's namespace and uses it to show the
    // parameter; without it a failure would print the struct as raw bytes.
    friend void PrintTo(const ChainCase& c, std::ostream* out) {
        *out << c.count << " waits of " << c.seconds << " s";
    }
};

class ChainedWaits : public RoutineTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(ChainedWaits, EachWakesOnTheFirstFrameAtOrAfterItsDeadline) {
    game.Step();  // frame 1
    diary->StartRoutine(diary->ChainOf(GetParam().count, GetParam().seconds));
    game.Step(40);
    std::vector<std::string> expected;
    for (int frame : GetParam().wakeFrames) expected.push_back("wait@" + std::to_string(frame));
    EXPECT_EQ(diary->entries, expected);
}

// Frames are 1/60 s: 0.04 s is 2.4 frames, 0.07 s is 4.2.
INSTANTIATE_TEST_SUITE_P(PartFrames, ChainedWaits,
                         ::testing::Values(ChainCase{6, 0.04, {4, 6, 9, 11, 13, 16}},
                                           ChainCase{4, 0.07, {6, 10, 14, 18}},
                                           ChainCase{3, 0.05, {4, 7, 10}}));

TEST_F(RoutineTest, AwaitedRoutineResumesCallerWhenItEnds) {
    game.Step();
    diary->StartRoutine(diary->Parent());
    game.Step(10);
    // The child starts within the parent's frame, and its 0.1 s is 6 frames, so it ends on frame
    // 7. The parent goes on in that same frame, not one later.
    EXPECT_EQ(diary->entries,
              (std::vector<std::string>{"parent@1", "child@1", "child done@7", "parent after@7"}));
}

TEST_F(RoutineTest, EndOfFrameResumesInSameFrameAndNextFrameInTheNext) {
    game.Step();
    diary->StartRoutine(diary->EndOfFrameThenNext());
    game.Step(2);
    // Frame 1 is already over when the routine starts between two steps, so the next end of a
    // frame is that of frame 2.
    EXPECT_EQ(diary->entries, (std::vector<std::string>{"eof@2", "next@3"}));
}

TEST_F(RoutineTest, RoutineStartedDuringAPassRunsToItsFirstWaitAtOnce) {
    game.Step();
    diary->StartRoutine(diary->Starter());
    game.Step(2);
    EXPECT_EQ(diary->entries, (std::vector<std::string>{"starter@1", "started@1", "started next@2"}));
}

TEST_F(RoutineTest, RoutineEndsWithItsObject) {
    diary->StartRoutine(diary->Forever());
    game.Step(3);
    EXPECT_EQ(diary->entries.size(), 3u);
    Scheduler& scheduler = game.GetWorld().GetScheduler();
    EXPECT_EQ(scheduler.Count(), 1u);
    game.GetWorld().Destroy(object);
    // The count is read only after another step, so the test does not demand that Destroy itself
    // drops the routine at once.
    game.Step();
    EXPECT_EQ(scheduler.Count(), 0u);
    game.Step(3);  // nothing resumes on a freed component
}

TEST_F(RoutineTest, DelayedCallRunsOnceAfterItsDelay) {
    int calls = 0;
    game.Step();
    diary->Invoke("Count", 1.5, [&] { ++calls; });
    // 1.5 s is 90 frames: 89 steps are one short, and the next one makes the call.
    game.Step(89);
    EXPECT_EQ(calls, 0);
    game.Step();
    EXPECT_EQ(calls, 1);
    game.Step(100);
    EXPECT_EQ(calls, 1);
}

TEST_F(RoutineTest, FailingRoutineIsLoggedAndEnds) {
    Log::Clear();
    diary->StartRoutine(diary->Throws());
    // The routine throws when it resumes from NextFrame, so the exception arises inside Step and
    // must not get out of it.
    game.Step(2);
    ASSERT_FALSE(Log::Lines().empty());
    EXPECT_EQ(Log::Lines().back(), "A routine failed: boom");
    EXPECT_EQ(game.GetWorld().GetScheduler().Count(), 0u);
}

}  // namespace
}  // namespace lg
