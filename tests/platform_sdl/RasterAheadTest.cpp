#include "platform/sdl/RasterAhead.h"

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/sdl/SdlPixels.h"

namespace lg {
namespace {

using namespace std::chrono_literals;

// A picture four pixels wide, counting each time it is made and where.
struct Counted {
    std::atomic<int> made{0};
    std::atomic<bool> byWorker{false};
    std::thread::id caller = std::this_thread::get_id();
    RasterAhead::Make Maker() {
        return [this](bool onWorker) {
            ++made;
            byWorker = std::this_thread::get_id() != caller;
            EXPECT_EQ(onWorker, byWorker.load());
            return RasterAhead::Picture(UnpackRuns({4, 7u}, 4, 1));
        };
    }
};

// Waits until the worker has made a number of pictures (a second at most).
void WaitForWorker(const RasterAhead& ahead, int made) {
    for (int i = 0; i < 1000 && ahead.MadeByWorker() < made; ++i) std::this_thread::sleep_for(1ms);
}

// Each way a picture made ahead can end: taken after the worker made it, taken before the worker started
// it (the taker makes it), let go before or after it was made. It is made once at most, by one of them.
struct Ending {
    const char* name;
    bool workerFirst;  // the worker runs before the picture is taken or let go
    bool take;
    int made;
    bool byWorker;
};

class RasterAheadEndings : public ::testing::TestWithParam<Ending> {};

TEST_P(RasterAheadEndings, PictureIsMadeOnceByWhoeverComesFirst) {
    const Ending& ending = GetParam();
    Counted picture;
    {
        RasterAhead ahead;
        if (!ending.workerFirst) ahead.Pause();
        auto task = ahead.Start(picture.Maker());
        if (ending.workerFirst) WaitForWorker(ahead, 1);
        if (ending.take) {
            RasterAhead::Picture taken = RasterAhead::Take(task);
            ASSERT_NE(taken.surface, nullptr);
            EXPECT_EQ(PackRuns(taken.surface), (std::vector<uint32_t>{4, 7u}));
            // Taken once: a second taker gets nothing, and nothing is made again.
            EXPECT_FALSE(RasterAhead::Take(task).Holds());
        } else {
            RasterAhead::Drop(task);
        }
        ahead.Resume();
        // The worker comes to the picture after it was taken or let go, and leaves it: once it has made the
        // next one, it has passed this one.
        Counted next;
        auto later = ahead.Start(next.Maker());
        WaitForWorker(ahead, (ending.workerFirst ? 1 : 0) + 1);
        EXPECT_EQ(next.made, 1);
        RasterAhead::Drop(later);
        EXPECT_EQ(ahead.Taken(), ending.take ? 1 : 0);
    }
    EXPECT_EQ(picture.made, ending.made);
    EXPECT_EQ(picture.byWorker, ending.byWorker);
}

INSTANTIATE_TEST_SUITE_P(RasterAhead, RasterAheadEndings,
                         ::testing::Values(Ending{"TakenWhenMade", true, true, 1, true},
                                           Ending{"TakenBeforeTheWorkerStarts", false, true, 1, false},
                                           Ending{"LetGoWhenMade", true, false, 1, true},
                                           Ending{"LetGoBeforeTheWorkerStarts", false, false, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A taker that comes while the worker is making the picture waits for it rather than making it again.
TEST(RasterAhead, TakerWaitsForThePictureBeingMade) {
    std::promise<void> started, finish;
    std::atomic<int> made{0};
    RasterAhead ahead;
    auto task = ahead.Start([&](bool) {
        ++made;
        started.set_value();
        finish.get_future().wait();
        return RasterAhead::Picture(UnpackRuns({3, 5u, 3, 5u}, 3, 2));
    });
    started.get_future().wait();
    std::thread release([&] {
        std::this_thread::sleep_for(20ms);
        finish.set_value();
    });
    RasterAhead::Picture taken = RasterAhead::Take(task);
    release.join();
    ASSERT_NE(taken.surface, nullptr);
    EXPECT_EQ(PackRuns(taken.surface), (std::vector<uint32_t>{3, 5u, 3, 5u}));
    EXPECT_EQ(made, 1);
    EXPECT_EQ(ahead.MadeByWorker(), 1);
}

// Pictures still queued when the worker goes are never made.
TEST(RasterAhead, QueuedPicturesAreNotMadeWhenTheWorkerGoes) {
    Counted picture;
    {
        RasterAhead ahead;
        ahead.Pause();
        for (int i = 0; i < 3; ++i) ahead.Start(picture.Maker());
    }
    EXPECT_EQ(picture.made, 0);
}

// Several threads share the queue: pictures taken while others are being made, in any order and by takers
// on threads of their own, are each made once and handed to their own taker.
TEST(RasterAhead, SeveralThreadsMakeEachPictureOnce) {
    constexpr int kPictures = 24;
    RasterAhead ahead(4);
    std::vector<std::atomic<int>> made(kPictures);
    std::vector<std::shared_ptr<RasterAhead::Task>> tasks;
    for (int i = 0; i < kPictures; ++i)
        tasks.push_back(ahead.Start([&made, i](bool) {
            ++made[static_cast<size_t>(i)];
            std::this_thread::sleep_for(1ms);
            return RasterAhead::Picture(
                UnpackRuns({static_cast<uint32_t>(i + 1), 0xff000000u + i}, i + 1, 1));
        }));
    // Half the takers come at once, from the back of the queue, before the threads reach them.
    std::vector<std::vector<uint32_t>> got(kPictures);
    std::vector<std::thread> takers;
    for (int i = kPictures - 1; i >= 0; i -= 2)
        takers.emplace_back(
            [&, i] { got[static_cast<size_t>(i)] = PackRuns(RasterAhead::Take(tasks[i]).surface); });
    for (std::thread& t : takers) t.join();
    for (int i = 0; i < kPictures; i += 2)
        got[static_cast<size_t>(i)] = PackRuns(RasterAhead::Take(tasks[i]).surface);
    for (int i = 0; i < kPictures; ++i) {
        EXPECT_EQ(made[static_cast<size_t>(i)], 1) << i;
        EXPECT_EQ(got[static_cast<size_t>(i)],
                  (std::vector<uint32_t>{static_cast<uint32_t>(i + 1), 0xff000000u + i}))
            << i;
    }
    EXPECT_EQ(ahead.Made(), kPictures);
    EXPECT_EQ(ahead.Taken(), kPictures);
}

}  // namespace
}  // namespace lg
